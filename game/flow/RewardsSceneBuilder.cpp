/*
 * Builds the widgets behind the lobby's rewards: skin shop, lucky wheel, daily reward, gift box
 * popup, lobby singers and notification manager. BuildRewards drives the work: it readies the
 * singers and finds or makes a gift button, then runs the builder of each screen. A builder
 * creates the objects, wires the widgets into a screen component's fields, stores that component
 * on the UIController and leaves the root inactive. Order matters, because the shop copies the
 * hub's SkinZikManager and the gift popup needs the GiftBox. The shop's page and cell templates
 * live in one static holder, to which the grids keep plain pointers.
 */
#include "game/flow/RewardsSceneBuilder.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/skeleton/SkeletonView.h"
#include "engine/ui/Camera.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/PageView.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIDrawContext.h"
#include "game/content/DataNotification.h"
#include "game/content/DatabaseManager.h"
#include "game/core/CoinFly/CoinGraphic.h"
#include "game/core/SceneContext.h"
#include "game/core/ui/UiFactory.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneDatabase.h"
#include "game/flow/UIController.h"
#include "game/gameplay/SkeletonGraphic.h"
#include "game/gameplay/SkinZikManager.h"
#include "game/lobby/UILobby.h"
#include "game/rewards/ButtonDimmer.h"
#include "game/rewards/GiftBox.h"
#include "game/rewards/GiftGraphic.h"
#include "game/rewards/ItemSkinShop.h"
#include "game/rewards/LuckyWheel.h"
#include "game/rewards/NotificationManager.h"
#include "game/rewards/PageIndicator.h"
#include "game/rewards/RewardLuckyWheel.h"
#include "game/rewards/ShopCharacter.h"
#include "game/rewards/ShopContent.h"
#include "game/rewards/ShopTab.h"
#include "game/rewards/SkinIconGraphic.h"
#include "game/rewards/UIDailyReward.h"
#include "game/rewards/UIDailyRewardItem.h"
#include "game/rewards/UITimeReward.h"
#include "game/rewards/WheelDiscGraphic.h"

namespace Kestrel::Scenes {

using namespace UiFactory;
using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Engine::UI::TextAnchor;

namespace {
// Drawing orders of the lobby side: the lobby 0, its characters 1 (10 while the shop is open),
// the shop 5 below them, the popups above everything of the lobby.
constexpr int SORT_CHARACTERS = 1;
constexpr int SORT_SHOP = 5;
constexpr int SORT_POPUP = 30;
// Shared by the popups that PopupRoot makes. Their contents are laid out for it: rows are up to
// 840 wide, which leaves 40 on each side.
constexpr float PANEL_WIDTH = 920;

const Color TILE_NORMAL = Color::Hex(0x33286A);
const Color TILE_TODAY = Color::Hex(0x6A45E0);
const Color BUTTON_GREEN = Palette::BarPlayer;
const Color BUTTON_VIOLET = Palette::LaneUp;
const Color BUTTON_DIM = Color::Hex(0x3A3070);
const Color CELL_NORMAL = Color::Hex(0x2E2462);
const Color CELL_EQUIPPED = Color::Hex(0x2F6B4A);

const std::string PLAY_GLYPH = "\xE2\x96\xB6";   // the rewarded-advertisement mark
const std::string CHECK_GLYPH = "\xE2\x9C\x93";  // a collected day
const std::string CLOSE_GLYPH = "\xE2\x9C\x95";

// Owns what has to outlive the build functions. The shop grids take raw pointers to page and cell,
// so replacing either one invalidates the pointers held by grids built earlier.
struct RewardTemplates {
    std::unique_ptr<Engine::Template> page;
    std::unique_ptr<Engine::Template> cell;
    DataNotification notifications;
};
// The holder is created on the first call and then lasts until the program ends, so the templates
// do not go away with a scene.
RewardTemplates& Templates() {
    static RewardTemplates templates;
    return templates;
}

// Shorthand for a box with a text in it, returned so that the caller can keep it for later
// updates. By default the text is bold, centred and without an outline.
Engine::UI::Text* Label(Engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos,
                        Vector2 size, const std::string& text, int fontSize, Color color = Palette::TextMain,
                        int outline = 0, bool bold = true, TextAnchor align = TextAnchor::MiddleCenter) {
    auto* go = MakeBox(parent, name, anchor, pos, size);
    auto* label = AddText(go, text, fontSize, color, align, bold);
    // Zero leaves the text's outline setting untouched rather than setting a width of 0.
    if (outline > 0) label->SetOutline(outline);
    return label;
}

// A popup's root: its own canvas over a 60 % black dim that takes every touch behind it, and a
// centred panel of the art direction.
GameObject* PopupRoot(const std::string& name, Engine::UI::Camera* camera, float panelHeight,
                      GameObject** panel) {
    // The root is returned still active, so the caller adds its screen component and widgets first
    // and switches it off as its last step. The panel comes back through the out parameter, which
    // must not be null.
    auto* root = MakeCanvas(name, SORT_POPUP);
    // Without a camera the canvas keeps the setup that MakeCanvas gave it.
    if (camera) root->GetComponent<Engine::UI::Canvas>()->SetWorldCamera(camera);
    auto* dim = MakeFill(root->transform(), "Dim");
    AddImage(dim, Color(0, 0, 0, 0.6f));
    *panel = MakeBox(root->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {PANEL_WIDTH, panelHeight});
    auto* bg = AddPanel(*panel);
    bg->gradient = Engine::Fill::Kind::Vertical;
    bg->gradientColor = Color::Hex(0x1B1440);
    return root;
}

// The ribbon's centre lies on the panel's top edge, so half of its 120 height sticks out above and
// the content below has to start lower than y 60.
void PanelTitle(GameObject* panel, const std::string& text) {
    auto* ribbon = MakeBox(panel->transform(), "TitleRibbon", {0.5f, 0}, {0, 0}, {640, 120});
    AddImage(ribbon, Palette::LaneRight, Engine::UI::Image::Shape::RoundedRectangle, 36, 6);
    auto* title = MakeLabel(ribbon->transform(), "Title", text, 64, Palette::TextMain);
    title->SetOutline(5);
}

// Despite the name, y is measured down from the panel's top, so it has to follow the panel height.
// For the daily reward, 1230 in a panel of 1330 makes the 96-high button span 1182 to 1278 and
// leaves 52 beneath it.
Engine::UI::Button* BottomClose(GameObject* panel, const std::string& caption, float y) {
    auto* button =
        MakeButton(panel->transform(), "BtnClose", {0.5f, 0}, {0, y}, {360, 96}, BUTTON_DIM, caption, 42);
    return button;
}

// The box is always square, with size as its side; CoinGraphic does the drawing, so no image is
// added.
void AddCoin(Engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos, float size) {
    auto* go = MakeBox(parent, name, anchor, pos, {size, size});
    go->AddComponent<CoinGraphic>();
}

// ---- daily reward -----------------------------------------------------------------------------

UIDailyRewardItem* DayTile(Engine::Transform* parent, int day, Vector2 pos, Vector2 size) {
    // Builds one day of the calendar and connects its parts to the UIDailyRewardItem on the same
    // object. The day number goes only into the object's name; the texts start as the placeholders
    // "DAY" and "0".
    auto* go = MakeBox(parent, "Day_" + std::to_string(day), {0.5f, 0}, pos, size);
    // The glow is 22 larger than the tile and made before the background, so just a rim of 11
    // shows around the tile. Like the other decorations here it gives up raycastTarget, so that it
    // does not catch touches.
    auto* glow = MakeBox(go->transform(), "Glow", {0.5f, 0.5f}, {0, 0}, {size.x + 22, size.y + 22});
    AddImage(glow, Palette::Gold.WithAlpha(0.9f), Engine::UI::Image::Shape::RoundedRectangle, 34, 0)
        ->raycastTarget = false;
    auto* bgGo = MakeFill(go->transform(), "Background");
    auto* bg = AddPanel(bgGo, TILE_NORMAL, 26, 6);
    bg->raycastTarget = false;
    auto* item = go->AddComponent<UIDailyRewardItem>();
    item->imageBackground = bg;
    // Order counts: the highlighted colour comes first and the plain one second. The shop cells
    // list theirs the other way round, plain first.
    item->spriteBackgrounds = {TILE_TODAY, TILE_NORMAL};
    item->glowObject = glow;
    // Picks the layout from the width alone: the 840-wide seventh day gets a pile of coins with
    // the amount beside it, while the 264-wide days get one coin with the amount underneath.
    const bool wide = size.x > 400;
    item->textDay = Label(go->transform(), "TextDay", {0.5f, 0}, {0, 40}, {size.x - 20, 60}, "DAY", 40,
                          Palette::TextMain, 3);
    if (wide) {
        // The three coins overlap into a pile: the first reaches from -198 to -102, the second
        // from -135 to -25 and the third from -55 to 35. The amount's box begins at 20 and its
        // text is centred in it.
        AddCoin(go->transform(), "Coin1", {0.5f, 0.5f}, {-150, 20}, 96);
        AddCoin(go->transform(), "Coin2", {0.5f, 0.5f}, {-80, 10}, 110);
        AddCoin(go->transform(), "Coin3", {0.5f, 0.5f}, {-10, 24}, 90);
        item->textCoin =
            Label(go->transform(), "TextCoin", {0.5f, 0.5f}, {170, 20}, {300, 90}, "0", 64, Palette::Gold, 4);
    } else {
        AddCoin(go->transform(), "Coin", {0.5f, 0.5f}, {0, 5}, 96);
        item->textCoin = Label(go->transform(), "TextCoin", {0.5f, 1}, {0, -38}, {size.x - 20, 60}, "0", 46,
                               Palette::Gold, 3);
    }
    // Made after the texts and coins so that it lies over them and darkens the whole tile, with
    // the tick on top. The tick is a child of the coating, so one SetActive on the coating shows
    // or hides both.
    auto* coating = MakeFill(go->transform(), "Coating");
    AddImage(coating, Color(0.04f, 0.03f, 0.1f, 0.62f), Engine::UI::Image::Shape::RoundedRectangle, 26)
        ->raycastTarget = false;
    auto* tick = MakeBox(coating->transform(), "Tick", {0.5f, 0.5f}, {0, 0}, {110, 110});
    AddImage(tick, Palette::BarPlayer, Engine::UI::Image::Shape::Ellipse, 0, 6)->raycastTarget = false;
    MakeLabel(tick->transform(), "Mark", CHECK_GLYPH, 70, Palette::TextMain)->SetOutline(3);
    coating->SetActive(false);
    item->coatingObject = coating;
    // Glow and coating both start hidden, so a fresh tile looks like an ordinary day that has not
    // been collected.
    glow->SetActive(false);
    return item;
}

// Lays out seven tiles, the claim buttons and the closing line, then registers the screen on the
// hub. The list is filled in day order, so index 0 is day 1 and index 6 is day 7.
void BuildDailyReward(UI::UIController& hub, Engine::UI::Camera* camera) {
    GameObject* panel = nullptr;
    auto* root = PopupRoot("UIDailyReward", camera, 1330, &panel);
    PanelTitle(panel, "DAILY REWARD");
    Label(panel->transform(), "Subtitle", {0.5f, 0}, {0, 150}, {840, 60},
          "Come back every day for more gold!", 38, Palette::TextDim, 0, false);
    auto* screen = root->AddComponent<UIDailyReward>();
    screen->panel = panel->transform();
    // Three tiles with two gaps of 24 make 3 * 264 + 2 * 24 = 840, the same width as the seventh
    // tile, so the edges line up.
    const Vector2 tile{264, 250};
    for (int i = 0; i < 6; ++i) {
        // The column i % 3 becomes -1, 0 or 1, which gives x -288, 0 or 288. The row i / 3 is an
        // integer division, so tiles 0 to 2 sit at y 330 and tiles 3 to 5 at y 606.
        const float x = (i % 3 - 1) * (tile.x + 24);
        const float y = 330 + (i / 3) * (tile.y + 26);
        screen->listDailyRewardItems.push_back(DayTile(panel->transform(), i + 1, {x, y}, tile));
    }
    // The long tile reaches from y 770 to 990. The second row ends at 606 + 125 = 731, and the
    // claim buttons start at 1085 - 60 = 1025.
    screen->listDailyRewardItems.push_back(DayTile(panel->transform(), 7, {0, 880}, {840, 220}));
    // The pair is mirrored around the middle: centres at -215 and 215 with a width of 390 leave a
    // gap of 40. The other popups use the same two columns.
    screen->buttonFree = MakeButton(panel->transform(), "BtnFree", {0.5f, 0}, {-215, 1085}, {390, 120},
                                    BUTTON_GREEN, "CLAIM", 52);
    screen->buttonX2 = MakeButton(panel->transform(), "BtnX2", {0.5f, 0}, {215, 1085}, {390, 120},
                                  BUTTON_VIOLET, PLAY_GLYPH + " CLAIM x2", 46);
    screen->objComeBack = Label(panel->transform(), "ComeBack", {0.5f, 0}, {0, 1085}, {840, 80},
                                "Come back tomorrow for the next gift!", 40, Palette::TextDim, 0, false)
                              ->gameObject();
    // The line takes the same height on the panel as the two claim buttons, so it has to start
    // hidden or it would be drawn across them.
    screen->objComeBack->SetActive(false);
    screen->buttonClose = BottomClose(panel, "CLOSE", 1230);
    hub.uiDailyReward = screen;
    // The link goes both ways: the hub gets the screen, and the screen gets the hub as its
    // navigator.
    screen->navigator = &hub;
    // Switched off last, when the fields are filled, so the popup stays out of sight until
    // something activates its root.
    root->SetActive(false);
}

// ---- lucky wheel ------------------------------------------------------------------------------

void BuildLuckyWheel(UI::UIController& hub, Engine::UI::Camera* camera) {
    // From top to bottom the panel holds the wheel (y 180 to 960), the last prize (965 to 1035),
    // the spin buttons (1048 to 1172), the clock and hint line (1183 to 1247) and the close button
    // (1282 to 1378). Changing the disc size means moving the rest.
    GameObject* panel = nullptr;
    auto* root = PopupRoot("LuckyWheel", camera, 1420, &panel);
    PanelTitle(panel, "LUCKY WHEEL");
    auto* screen = root->AddComponent<UI::LuckyWheel>();
    screen->panel = panel->transform();

    constexpr float DISC = 780;
    // The holder stays still while the disc inside it is the part handed to the screen as its
    // wheel. What must not turn, such as the shadow and the pointer, hangs on the holder; the
    // slots hang on the disc.
    auto* holder = MakeBox(panel->transform(), "WheelHolder", {0.5f, 0}, {0, 570}, {DISC, DISC});
    auto* shadow = MakeBox(holder->transform(), "Shadow", {0.5f, 0.5f}, {0, 16}, {DISC, DISC});
    AddImage(shadow, Color(0, 0, 0, 0.35f), Engine::UI::Image::Shape::Ellipse)->raycastTarget = false;
    auto* disc = MakeFill(holder->transform(), "Wheel");
    disc->AddComponent<WheelDiscGraphic>();
    screen->wheel = disc->transform();

    // Null when there is no database. The slots are then still built, with the gold look and an
    // amount of "0".
    const DataLuckyWheel* table = SceneDatabase() ? &SceneDatabase()->dataLuckyWheel : nullptr;
    for (int i = 0; i < UI::LuckyWheel::NUMBER_PIECE_OF_WHEEL; ++i) {
        // The slot itself is a small box at the disc's centre; only its children are moved
        // outwards. Slot i pairs with entry i of the reward table, so the loop's order must be
        // kept.
        auto* slot = MakeBox(disc->transform(), "Slot_" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {10, 10});
        auto* reward = slot->AddComponent<RewardLuckyWheel>();
        // Slots are 45 degrees apart, eight to a full turn. Because y grows downwards, the
        // direction (sin, -cos) puts slot 0 straight up under the pointer, and the rest follow
        // clockwise: slot 2 at 90 degrees is (1, 0), to the right.
        const float angle = 45.0f * i * Engine::Mathf::Deg2Rad;
        const Vector2 dir{std::sin(angle), -std::cos(angle)};
        // The amount sits well inside its coin: a four-digit prize across the slot (at 90 degrees)
        // still ends short of the icon.
        auto* icon = MakeBox(slot->transform(), "Icon", {0.5f, 0.5f}, dir * 280, {80, 80});
        reward->iconReward = AddImage(icon, Palette::Gold, Engine::UI::Image::Shape::Ellipse, 0, 5);
        reward->iconReward->raycastTarget = false;
        // On slot 2 the amount is centred at x 160 and 150 wide, so it ends at 235, while the icon
        // centred at 280 starts at 240. Raising either size or bringing the distances closer makes
        // them touch there first.
        reward->txtNumberCoin = Label(slot->transform(), "Amount", {0.5f, 0.5f}, dir * 160, {150, 60}, "0",
                                      42, Palette::TextMain, 4);
        // A non-gold prize shows its authored mark and text.
        if (table && i < int(table->ListDataRewrds.size()) &&
            table->ListDataRewrds[size_t(i)].Type != TypeGift::GOLD) {
            // The changed colour sets these slots apart from the gold coins. Reading the table is
            // guarded by the size check, so a table shorter than the wheel leaves the remaining
            // slots gold.
            reward->iconReward->color = Palette::LaneRight;
            MakeLabel(icon->transform(), "Mark", table->ListDataRewrds[size_t(i)].Label, 54)->SetOutline(3);
            // This word is longer than a coin amount, so the font drops from 42 to 30 and wrapping
            // is turned off to keep it on one line.
            reward->txtNumberCoin->SetText("MYSTERY");
            reward->txtNumberCoin->SetFontSize(30);
            reward->txtNumberCoin->SetWrap(false);
        }
        screen->listItemRewards.push_back(reward);
    }
    // An invisible marker at the wheel's centre; only its position is of use. It belongs to the
    // holder, so turning the disc does not move it.
    screen->posShowCoin =
        MakeBox(holder->transform(), "CoinOrigin", {0.5f, 0.5f}, {0, 0}, {10, 10})->transform();

    // The pointer at the top of the disc, pointing down at the winning slot.
    auto* pointer = MakeBox(holder->transform(), "Pointer", {0.5f, 0}, {0, -6}, {96, 120});
    // Local to this builder because nothing else draws a pointer. The shape comes from its own
    // rectangle, so resizing the box is enough to resize it.
    struct PointerGraphic final : Engine::UI::Graphic {
        void Draw(Engine::UI::UIDrawContext& context) override {
            const Engine::Rect r = rectTransform()->rect();
            auto& p = context.painter;
            const Vector2 a{r.x, r.y}, b{r.x + r.width, r.y}, c{r.x + r.width * 0.5f, r.y + r.height};
            // The same triangle a little larger and painted first, so its edges remain visible as
            // an outline once the coloured one covers the middle.
            p.FillTriangle(a + Vector2{-7, -7}, b + Vector2{7, -7}, c + Vector2{0, 10}, Palette::Outline);
            p.FillTriangle(a, b, c, Palette::LaneRight);
            p.FillCircle({r.x + r.width * 0.5f, r.y + r.height * 0.28f}, r.width * 0.16f, Palette::TextMain);
        }
    };
    pointer->AddComponent<PointerGraphic>()->raycastTarget = false;

    screen->btnFreeSpin = MakeButton(panel->transform(), "BtnFreeSpin", {0.5f, 0}, {-215, 1110}, {390, 124},
                                     BUTTON_GREEN, "FREE SPIN", 48);
    // Sits in the free spin button's column just beneath it and starts hidden. The text is its
    // child, so the screen can show or hide the clock through objClockFreeSpin and write the time
    // through txtClockFreeSpin.
    auto* clock = MakeBox(panel->transform(), "ClockFreeSpin", {0.5f, 0}, {-215, 1215}, {390, 64});
    AddImage(clock, Color(0, 0, 0, 0.35f), Engine::UI::Image::Shape::RoundedRectangle, 30)->raycastTarget =
        false;
    screen->objClockFreeSpin = clock;
    screen->txtClockFreeSpin =
        Label(clock->transform(), "Text", {0.5f, 0.5f}, {0, 0}, {380, 60}, "00:00:00", 40, Palette::Gold, 3);
    clock->SetActive(false);

    screen->btnVideoSpin = MakeButton(panel->transform(), "BtnVideoSpin", {0.5f, 0}, {215, 1110}, {390, 124},
                                      BUTTON_VIOLET, PLAY_GLYPH + " SPIN", 48);
    // The badge is anchored to the button's top right corner and moves with it. Its number reads
    // together with the hint under the button, for example "3" and "turns left today".
    auto* badge = MakeBox(screen->btnVideoSpin->transform(), "Count", {1, 0}, {-14, 12}, {76, 76});
    AddImage(badge, Palette::LaneRight, Engine::UI::Image::Shape::Ellipse, 0, 5)->raycastTarget = false;
    screen->txtNumberDaily = MakeLabel(badge->transform(), "Text", "0", 40);
    screen->txtNumberDaily->SetOutline(3);
    Rewards::ButtonDimmer::Attach(screen->btnFreeSpin);
    Rewards::ButtonDimmer::Attach(screen->btnVideoSpin);
    Rewards::ButtonDimmer::Attach(screen->btnClose);
    Label(panel->transform(), "VideoHint", {0.5f, 0}, {215, 1215}, {390, 64}, "turns left today", 34,
          Palette::TextDim, 0, false);

    // What the last turn paid, between the disc and the buttons.
    screen->txtPrize =
        Label(panel->transform(), "TxtPrize", {0.5f, 0}, {0, 1000}, {840, 70}, "", 50, Palette::Gold, 5);
    // Starts hidden with an empty text, since no turn has paid anything yet.
    screen->txtPrize->gameObject()->SetActive(false);

    screen->btnClose = BottomClose(panel, "CLOSE", 1330);
    hub.uiLuckyWheel = screen;
    screen->navigator = &hub;
    root->SetActive(false);
}

// ---- online-time reward -------------------------------------------------------------------------

void BuildTimeReward(UI::UIController& hub, Engine::UI::Camera* camera, GiftBox* giftBox) {
    // Unlike the other popups this one depends on a widget outside itself, the GiftBox, which has
    // to exist before this is called.
    GameObject* panel = nullptr;
    auto* root = PopupRoot("UITimeReward", camera, 1020, &panel);
    PanelTitle(panel, "GIFT BOX");
    auto* screen = root->AddComponent<UI::UITimeReward>();
    screen->panel = panel->transform();
    auto* rays = MakeBox(panel->transform(), "Glow", {0.5f, 0}, {0, 385}, {400, 400});
    AddImage(rays, Color::Hex(0x6A45E0).WithAlpha(0.45f), Engine::UI::Image::Shape::Ellipse)->raycastTarget =
        false;
    MakeBox(panel->transform(), "Gift", {0.5f, 0}, {0, 375}, {320, 320})->AddComponent<GiftGraphic>();
    Label(panel->transform(), "Subtitle", {0.5f, 0}, {0, 140}, {840, 60},
          "Thanks for playing! A little gift:", 38, Palette::TextDim, 0, false);
    AddCoin(panel->transform(), "Coin", {0.5f, 0}, {-110, 610}, 96);
    // Left aligned, so the amount keeps starting beside the coin whatever its number of digits.
    // "+50" is just the starting text.
    screen->txtCoinReward = Label(panel->transform(), "TxtCoinReward", {0.5f, 0}, {60, 610}, {260, 100},
                                  "+50", 78, Palette::Gold, 5, true, TextAnchor::MiddleLeft);
    // The wait stands on its own line, clear of the coin above and the buttons below.
    screen->txtWait = Label(panel->transform(), "TxtWait", {0.5f, 0}, {0, 688}, {840, 50}, "", 38,
                            Palette::TextDim, 0, false);
    screen->btnCollect = MakeButton(panel->transform(), "BtnCollect", {0.5f, 0}, {-215, 812}, {390, 124},
                                    BUTTON_GREEN, "COLLECT", 50);
    screen->btnX2Gold = MakeButton(panel->transform(), "BtnX3Gold", {0.5f, 0}, {215, 812}, {390, 124},
                                   BUTTON_VIOLET, PLAY_GLYPH + " COLLECT x3", 44);
    // Meant to look like plain text: the fill is fully transparent and the outline is removed
    // below, which leaves only the caption visible. The button object must carry an Image, because
    // the result of GetComponent is used unchecked.
    screen->noThanksBtn = MakeButton(panel->transform(), "NoThanksBtn", {0.5f, 0}, {0, 948}, {360, 90},
                                     Color(0, 0, 0, 0), "No, thanks", 40);
    screen->noThanksBtn->GetComponent<Engine::UI::Image>()->outlineWidth = 0;
    Rewards::ButtonDimmer::Attach(screen->btnCollect);
    Rewards::ButtonDimmer::Attach(screen->btnX2Gold);
    screen->btnGiftBox = giftBox;
    hub.uiOnlineReward = screen;
    root->SetActive(false);
}

// ---- skin shop --------------------------------------------------------------------------------

// Two rows of cells and the page dots under them end above the banner strip (from y 1800).
constexpr Vector2 CELL_SIZE{320, 384};
// Holds two rows of cells: an inset of 10, twice 384 and a gap of 24 make 802 of the 808. In the
// shop the grid runs from y 950 to 1758 and the dots from 1759 to 1799, so there is no room to
// grow downwards.
constexpr float GRID_HEIGHT = 808;

// Factory of the cell template, hence the signature with nothing but a parent. It builds one cell
// with its alternative buttons and connects them to the ItemSkinShop component; the texts are
// placeholders.
GameObject* BuildCell(Engine::Transform* parent) {
    auto* go = GameObject::CreateUI("ItemSkinShop", parent);
    go->rectTransform()->SetSizeDelta(CELL_SIZE);
    auto* bg = AddPanel(go, CELL_NORMAL, 26, 6);
    auto* item = go->AddComponent<UI::Shop::ItemSkinShop>();
    item->ImgBg = bg;
    // The plain colour comes first and the equipped one second, matching the plain background the
    // cell starts with.
    item->spriteBackgrounds = {CELL_NORMAL, CELL_EQUIPPED};

    auto* spot = MakeBox(go->transform(), "Spot", {0.5f, 0}, {0, 252}, {250, 60});
    AddImage(spot, Color(0, 0, 0, 0.3f), Engine::UI::Image::Shape::Ellipse)->raycastTarget = false;
    auto* view = MakeBox(go->transform(), "BtnView", {0.5f, 0}, {0, 150}, {290, 270});
    // Fully transparent: it gives the button a surface of 290 by 270 to be touched, while the
    // picture is drawn by the SkinIconGraphic inside it.
    auto* viewHit = AddImage(view, Color(0, 0, 0, 0));
    item->btnView = view->AddComponent<Engine::UI::Button>();
    item->btnView->SetTargetGraphic(viewHit);
    auto* icon = MakeBox(view->transform(), "Icon", {0.5f, 0.5f}, {0, 0}, {240, 250});
    item->icon = icon->AddComponent<SkinIconGraphic>();
    // Tapping the picture tries the skin on.
    item->btnView->onClick.Subscribe([item] { item->OnClickBtnView(); });

    // A gold frame over the whole cell with a clear middle, hidden at first. It ignores touches,
    // otherwise it would lie in front of the picture and the buttons.
    auto* mark = MakeFill(go->transform(), "IsView");
    auto* frame = AddImage(mark, Color(0, 0, 0, 0), Engine::UI::Image::Shape::RoundedRectangle, 26, 8);
    frame->outlineColor = Palette::Gold;
    frame->raycastTarget = false;
    Label(mark->transform(), "Caption", {0.5f, 0}, {0, 28}, {200, 40}, "TRYING", 28, Palette::Gold, 3);
    mark->SetActive(false);
    item->imgIsView = mark;

    // The row spans 280 to 364 within the cell. A second-row cell starts at 10 + 384 + 24 = 418 on
    // the page, so its buttons end at 782, inside the height of 808.
    constexpr float ROW_Y = 322;  // the second row's touch areas end inside the page
    const Vector2 size{296, 84};
    // The buttons share one size and one spot, so only one of them can be read at full width. The
    // captures are by reference, which is fine as long as the lambda is used only inside this
    // function.
    auto make = [&](const char* name, Color color, const std::string& caption) {
        auto* button = MakeButton(go->transform(), name, {0.5f, 0}, {0, ROW_Y}, size, color, caption, 34);
        // A button without a child called "Text" is passed over; if the child is there, it must
        // have a Text component.
        if (auto* text = button->transform()->Find("Text"))
            text->gameObject()->GetComponent<Engine::UI::Text>()->SetWrap(false);
        return button;
    };
    // Icon at the left, the number in the rest, so they fit a half-width button too.
    auto numbered = [](Engine::UI::Button* button, const char* name, const std::string& text) {
        // The left inset of 46 keeps the number clear of the icon: a coin of 38 centred at 26 ends
        // at 45. At the full width of 296 this leaves 244 for the digits.
        auto* label = AddText(MakeFill(button->transform(), name, 46, 0, 6, 0), text, 32, Palette::TextMain);
        label->SetOutline(3);
        label->SetWrap(false);
        return label;
    };
    auto* spin = make("BtnSpin", BUTTON_VIOLET, "WHEEL");
    auto* coin = make("BtnCoin", Palette::Gold, "");
    AddCoin(coin->transform(), "Coin", {0, 0.5f}, {26, 0}, 38);
    item->txtCoin = numbered(coin, "TxtCoin", "0");
    auto* video = make("BtnVideo", Palette::LaneDown, "");
    Label(video->transform(), "Mark", {0, 0.5f}, {26, 0}, {40, 60}, PLAY_GLYPH, 30, Palette::TextMain, 3);
    item->txtVideo = numbered(video, "TxtVideo", "0/0");
    auto* remove = make("BtnRemove", Palette::LaneRight, "REMOVE");
    auto* use = make("BtnUse", BUTTON_GREEN, "USE");
    // The item receives the buttons only through this list, so their positions in it carry the
    // meaning. Add a button or change the order only together with the code that reads the list.
    item->listBtnBehavior = {spin, coin, video, remove, use};
    // Takes the place of the button row for a skin that is being worn. It has the same position
    // and size as the buttons, so it should not be shown together with them.
    item->objWearing =
        Label(go->transform(), "Wearing", {0.5f, 0}, {0, ROW_Y}, size, "WEARING", 34, Palette::Perfect, 3)
            ->gameObject();
    return go;
}

// Factory of the page template. It makes an empty page as wide as the shop's view; cells placed
// under "Grid" are then arranged by the layout group without positions of their own.
GameObject* BuildPage(Engine::Transform* parent) {
    auto* page = GameObject::CreateUI("Page", parent);
    page->rectTransform()->SetSizeDelta({1080, GRID_HEIGHT});
    auto* grid = MakeFill(page->transform(), "Grid", 0, 10, 0, 0);
    auto* layout = grid->AddComponent<Engine::UI::GridLayoutGroup>();
    // Three columns need 3 * 320 + 2 * 24 = 1008 of the 1080 width, and the rest becomes an equal
    // margin on both sides.
    layout->cellSize = CELL_SIZE;
    layout->spacing = {24, 24};
    layout->constraint = Engine::UI::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 3;
    layout->childAlignment = TextAnchor::UpperCenter;
    return page;
}

// One swipeable grid for one equipment type. The view clips with its mask, PageView moves the
// "Pages" strip inside it, and the strip lines the pages up in a row. No page is created here;
// ShopContent gets the strip and both templates for that.
UI::Shop::ShopContent* BuildShopGrid(Engine::Transform* parent, TypeEquipment type) {
    auto* view = MakeBox(parent, std::string("Content") + std::string(TypeEquipmentName(type)), {0.5f, 0},
                         {0, 950 + GRID_HEIGHT / 2}, {1080, GRID_HEIGHT});
    view->AddComponent<Engine::UI::RectMask2D>();
    AddImage(view, Color(0, 0, 0, 0));  // takes the drags between cells
    auto* pages = view->AddComponent<Engine::UI::PageView>();
    auto* content = GameObject::CreateUI("Pages", view->transform());
    content->rectTransform()->Place({0, 0}, {0, 0}, {0, 0}, {1080, GRID_HEIGHT});
    content->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    // The strip grows in width with the pages put into it, which gives PageView something to
    // scroll. Only the horizontal fit is set, so the height stays at GRID_HEIGHT.
    content->AddComponent<Engine::UI::ContentSizeFitter>()->horizontalFit =
        Engine::UI::ContentSizeFitter::FitMode::PreferredSize;
    pages->SetContent(content->rectTransform());
    pages->vertical = false;
    pages->horizontal = true;

    auto* grid = view->AddComponent<UI::Shop::ShopContent>();
    grid->typeEquipment = type;
    grid->rectTransParent = content->rectTransform();
    grid->scrollViewController = pages;
    // Borrowed pointers: ownership stays with the static holder. BuildShop must have created both
    // templates before this runs, or the grid would get null.
    grid->pageTemplate = Templates().page.get();
    grid->itemSkinShopTemplate = Templates().cell.get();
    return grid;
}

// The panel image serves as the tab's look and as the button's touch target. The tab component,
// the button and the image share one object.
UI::Shop::ShopTab* BuildTab(Engine::Transform* parent, const std::string& caption, float x) {
    auto* go = MakeBox(parent, "Tab" + caption, {0.5f, 0.5f}, {x, 0}, {330, 104});
    auto* image = AddPanel(go, BUTTON_DIM, 30, 6);
    auto* tab = go->AddComponent<UI::Shop::ShopTab>();
    tab->btnTab = go->AddComponent<Engine::UI::Button>();
    tab->btnTab->SetTargetGraphic(image);
    tab->imgButton = image;
    // The colour of the chosen tab comes first, then that of a resting one. Both tabs are built in
    // the resting colour.
    tab->listSprStateTabs = {Palette::LaneRight, BUTTON_DIM};
    tab->textTitle = MakeLabel(go->transform(), "Title", caption, 52);
    tab->textTitle->SetOutline(4);
    return tab;
}

void BuildShop(UI::UIController& hub, Engine::UI::Camera* camera) {
    // The templates have to come before the calls of BuildShopGrid, which read them. Building the
    // shop again replaces them, so grids of an earlier shop must not be used afterwards.
    Templates().page = std::make_unique<Engine::Template>("ShopPage", BuildPage);
    Templates().cell = std::make_unique<Engine::Template>("ItemSkinShop", BuildCell);

    auto* root = MakeCanvas("ShopCharacter", SORT_SHOP);
    if (camera) root->GetComponent<Engine::UI::Canvas>()->SetWorldCamera(camera);
    auto* bg = AddImage(MakeFill(root->transform(), "Background"), Palette::BackgroundDeep);
    bg->gradient = Engine::Fill::Kind::Vertical;
    bg->gradientColor = Color::Hex(0x2A1A5E);
    // The characters' little stage under a spotlight.
    auto* light = MakeBox(root->transform(), "Spotlight", {0.5f, 0}, {0, 470}, {900, 640});
    AddImage(light, Color::Hex(0x6A45E0).WithAlpha(0.22f), Engine::UI::Image::Shape::Ellipse)->raycastTarget =
        false;
    auto* floor = MakeBox(root->transform(), "Floor", {0.5f, 0}, {0, 745}, {860, 120});
    AddImage(floor, Color::Hex(0x3A2A7A), Engine::UI::Image::Shape::Ellipse, 0, 6)->raycastTarget = false;

    auto* screen = root->AddComponent<UI::Shop::ShopCharacter>();
    auto* bar = MakeBox(root->transform(), "TopBar", {0.5f, 0}, {0, 70}, {1080, 140});
    AddImage(bar, Palette::Panel.WithAlpha(0.92f))->raycastTarget = false;
    screen->btnClose = MakeButton(bar->transform(), "BtnBack", {0, 0.5f}, {90, 0}, {110, 110},
                                  Palette::LaneRight, CLOSE_GLYPH, 56);
    auto* title = MakeLabel(bar->transform(), "Title", "SKIN SHOP", 66, Palette::Gold);
    title->SetOutline(5);
    auto* pill = MakeBox(bar->transform(), "Gold", {1, 0.5f}, {-160, 0}, {260, 84});
    AddImage(pill, Color(0, 0, 0, 0.4f), Engine::UI::Image::Shape::RoundedRectangle, 42)->raycastTarget =
        false;
    AddCoin(pill->transform(), "Coin", {0, 0.5f}, {40, 0}, 64);
    screen->txtGold = Label(pill->transform(), "TxtGold", {0.5f, 0.5f}, {30, 0}, {180, 70}, "0", 44,
                            Palette::Gold, 3, true, TextAnchor::MiddleRight);

    auto* tabs = MakeBox(root->transform(), "Tabs", {0.5f, 0}, {0, 880}, {1080, 110});
    // Tabs and contents are parallel lists: index 0 is the boy in both and index 1 the girl. The
    // two grids also lie on the same spot, so only one of them should be visible at a time.
    screen->tabs.push_back(BuildTab(tabs->transform(), "BOY", -180));
    screen->tabs.push_back(BuildTab(tabs->transform(), "GIRL", 180));
    screen->contents.push_back(BuildShopGrid(root->transform(), TypeEquipment::Boy));
    screen->contents.push_back(BuildShopGrid(root->transform(), TypeEquipment::Girl));

    auto* dots = MakeBox(root->transform(), "PageIndicators", {0.5f, 0}, {0, 1779}, {600, 40});
    // There are dots for five pages at most, spaced 56 apart from -112 to 112. They all start
    // inactive, and a page beyond the fifth would have no dot.
    for (int i = 0; i < 5; ++i) {
        auto* dot = MakeBox(dots->transform(), "Dot_" + std::to_string(i), {0.5f, 0.5f}, {(i - 2) * 56.0f, 0},
                            {30, 30});
        auto* indicator = dot->AddComponent<UI::Shop::PageIndicator>();
        indicator->imgIcon = AddImage(dot, Palette::TextDim, Engine::UI::Image::Shape::Ellipse, 0, 4);
        indicator->listSprTab = {Palette::Gold, Color::Hex(0x4A3F80)};
        screen->listObjTabBottom.push_back(indicator);
        dot->SetActive(false);
    }
    // The dots are laid out for however many pages show: keep them centred.
    struct CentreDots final : Engine::Behaviour {
        Engine::Transform* holder = nullptr;
        // Runs in LateUpdate, so dots switched on or off during the frame's updates are placed in
        // that same frame. It counts the active dots first, because the starting offset depends on
        // their total.
        void LateUpdate() override {
            int shown = 0;
            for (int i = 0; i < holder->childCount(); ++i)
                shown += holder->GetChild(i)->gameObject()->activeSelf();
            int k = 0;
            for (int i = 0; i < holder->childCount(); ++i) {
                auto* child = holder->GetChild(i)->gameObject();
                if (!child->activeSelf()) continue;
                // The active dots are spread evenly around 0: three stand at -56, 0 and 56, two at
                // -28 and 28. Here k counts only the active ones, so a hidden dot in between
                // leaves no gap.
                child->rectTransform()->SetAnchoredPosition({(k++ - (shown - 1) * 0.5f) * 56.0f, 0});
            }
        }
    };
    dots->AddComponent<CentreDots>()->holder = dots->transform();

    auto* label = MakeBox(root->transform(), "NotEnoughGold", {0.5f, 0.5f}, {0, 0}, {400, 76});
    // Hidden through alpha rather than SetActive, so the message can be faded in and out. With
    // blocksRaycasts off it does not swallow touches in the middle of the screen even while it is
    // invisible.
    screen->notEnoughGold = label->AddComponent<Engine::UI::CanvasGroup>();
    screen->notEnoughGold->alpha = 0;
    screen->notEnoughGold->blocksRaycasts = false;
    AddImage(label, Color::Hex(0x0B0818).WithAlpha(0.85f), Engine::UI::Image::Shape::RoundedRectangle, 40)
        ->raycastTarget = false;
    auto* notEnough = MakeLabel(label->transform(), "Text", "Not Enough Golds ", 36, Palette::LaneLeft);
    notEnough->SetOutline(2);
    notEnough->SetWrap(false);

    // Copied once at build time, so the manager must already be on the hub; setting it there later
    // would not reach the shop.
    screen->skinZikManager = hub.skinZikManager;
    hub.uiShop = screen;
    root->SetActive(false);
}

// ---- lobby characters, gift box, notifications -----------------------------------------------------

Engine::SkeletonView* LobbySinger(Engine::Transform* parent, const std::string& name, Vector2 feet,
                                  float scale, std::shared_ptr<const Engine::SkeletonData> data) {
    // Scaled by hand, because it stands outside the scaled "View": at 0.7 it becomes 210 wide and
    // about 39 high. It is made before the singer so that it lies under the feet.
    auto* shadow = MakeBox(parent, name + "Shadow", {0, 0}, {feet.x, feet.y + 4}, {300 * scale, 56 * scale});
    AddImage(shadow, Color(0.02f, 0.01f, 0.06f, 0.45f), Engine::UI::Image::Shape::Ellipse)->raycastTarget =
        false;
    // The holder marks the point of the feet and stays unscaled. Scale is applied to the inner
    // "View" only, so it does not shift the position on the screen.
    auto* holder = MakeBox(parent, name, {0, 0}, feet, {10, 10});
    auto* view = GameObject::CreateUI("View", holder->transform());
    view->rectTransform()->SetSizeDelta({10, 10});
    view->transform()->SetLocalScale({scale, scale, 1});
    auto* skeleton = view->AddComponent<Engine::SkeletonView>();
    // Null when there is no database; the singer's objects are created all the same.
    skeleton->skeletonDataAsset = std::move(data);
    view->AddComponent<SkeletonGraphic>()->view = skeleton;
    return skeleton;
}

// Puts both singers on a canvas of their own, so that they can be ordered apart from the lobby.
// The SkinZikManager gets that canvas, the skin data and both skeletons, and is then published on
// the hub for the shop.
void BuildLobbyCharacters(UI::UIController& hub, Engine::UI::Camera* camera) {
    auto* root = MakeCanvas("LobbyCharacters", SORT_CHARACTERS);
    auto* canvas = root->GetComponent<Engine::UI::Canvas>();
    if (camera) canvas->SetWorldCamera(camera);
    auto* holder = MakeFill(root->transform(), "Characters");
    auto* manager = holder->AddComponent<SkinZikManager>();
    manager->canvasLayer = canvas;
    // Points into the database and is not a copy, so the database must live as long as the manager
    // uses it.
    const SkinTextureData* skins = SceneDatabase() ? &SceneDatabase()->dataTextureSkin : nullptr;
    manager->dataTextureSkin = skins;
    manager->girlSkeletonView = LobbySinger(holder->transform(), "Girl", {420, 840}, 0.7f,
                                            skins ? skins->girlSkeletonAsset : nullptr);
    manager->boySkeletonView =
        LobbySinger(holder->transform(), "Boy", {700, 850}, 0.72f, skins ? skins->boySkeletonAsset : nullptr);
    manager->boySkeletonView->flipX = true;  // turned towards the girl
    manager->SortOrderInLayer(SORT_CHARACTERS);
    hub.skinZikManager = manager;
}

void BuildNotifications(const SceneContext& context) {
    Engine::Application* app = Engine::Application::Current();
    // Makes the build repeatable: when a notification manager is already running, a second one is
    // not added and the table is not read again.
    if (app && !app->FindObjectsOfType<NotificationManager>().empty()) return;
    Database::ContentProblems problems;
    Templates().notifications =
        DataNotification::Load(context.assetsDir / "tables" / "DataNotification.json", problems);
    // Problems in the table are only logged. The build goes on with whatever Load returned.
    for (const auto& p : problems) Engine::Log::Reportf("Content", "{}", p.ToString());
    auto* go = GameObject::Create("NotificationManager");
    go->AddComponent<NotificationManager>()->data = Templates().notifications;
}

// The lobby's round gift button: "Glow", "Caption" and "Noti" children.
constexpr const char* LOBBY_GIFT_BUTTON = "BtnTimeReward";

// Turns an existing lobby button into the gift box by looking its children up by name. Each child
// is optional, and one that is missing leaves its field as it was. The button's click handlers are
// not touched here.
GiftBox* AttachGiftBox(Engine::UI::Button* button) {
    Engine::Transform* t = button->transform();
    auto* box = button->gameObject()->AddComponent<GiftBox>();
    box->thisBtn = button;
    if (auto* glow = t->Find("Glow")) box->glowObj = glow->gameObject();
    if (auto* caption = t->Find("Caption"))
        box->txtCooldown = caption->gameObject()->GetComponent<Engine::UI::Text>();
    if (auto* badge = t->Find("Noti")) box->notiImg = badge->gameObject()->GetComponent<Engine::UI::Image>();
    return box;
}

}  // namespace

// Makes a complete gift button with its own glow, cooldown text, badge and click handler.
// BuildRewards falls back on it when the lobby offers no button to attach to.
GiftBox* BuildGiftBox(Engine::Transform* parent, Vector2 anchor, Vector2 position) {
    auto* go = MakeBox(parent, "GiftBox", anchor, position, {150, 150});
    auto* glow = MakeBox(go->transform(), "Glow", {0.5f, 0.5f}, {0, 0}, {196, 196});
    AddImage(glow, Palette::Gold.WithAlpha(0.45f), Engine::UI::Image::Shape::Ellipse)->raycastTarget = false;
    auto* face = AddImage(go, Palette::Panel, Engine::UI::Image::Shape::Ellipse, 0, 6);
    auto* button = go->AddComponent<Engine::UI::Button>();
    button->SetTargetGraphic(face);
    auto* giftGo = MakeBox(go->transform(), "Gift", {0.5f, 0.5f}, {0, -4}, {112, 112});
    auto* gift = giftGo->AddComponent<GiftGraphic>();
    auto* cooldown = MakeBox(go->transform(), "TxtCooldown", {0.5f, 1}, {0, 30}, {200, 56});
    auto* text = AddText(cooldown, "", 48, Palette::TextMain);
    text->SetOutline(4);
    auto* badge = MakeBox(go->transform(), "Badge", {1, 0}, {-18, 18}, {48, 48});
    auto* badgeImage = AddImage(badge, Palette::BarOpponent, Engine::UI::Image::Shape::Ellipse, 0, 5);
    badgeImage->raycastTarget = false;
    MakeLabel(badge->transform(), "Mark", "!", 34)->SetOutline(2);
    badge->SetActive(false);

    auto* box = go->AddComponent<GiftBox>();
    box->glowObj = glow;
    box->giftImg = nullptr;
    box->txtCooldown = text;
    box->thisBtn = button;
    box->notiImg = badgeImage;
    box->spriteOn = Color::White();
    box->spriteOff = Color(0.75f, 0.72f, 0.85f, 1);
    // Begins in the "off" colour, so the gift looks right before the first LateUpdate has run.
    gift->color = box->spriteOff;
    // The box picture is drawn by the gift graphic; its colour follows the state.
    struct Follow final : Engine::Behaviour {
        GiftBox* box = nullptr;
        GiftGraphic* gift = nullptr;
        // The state is asked for in each frame, so nobody has to announce a change. Neither
        // pointer is checked, so both must be set right after the component is added, as is done
        // below.
        void LateUpdate() override { gift->color = box->RewardAvailable() ? box->spriteOn : box->spriteOff; }
    };
    auto* follow = go->AddComponent<Follow>();
    follow->box = box;
    follow->gift = gift;
    glow->SetActive(false);
    // The manager is looked up at the moment of the tap and nothing is captured, so the button may
    // be built before the game manager or its controller exists. Until then a tap does nothing.
    button->onClick.Subscribe([] {
        if (Zik::GameManager* game = Zik::GameManager::Instance(); game && game->uiController)
            game->uiController->OpenTimeOnlineReward();
    });
    return box;
}

void BuildRewards(UI::UIController& hub, Engine::UI::Camera* lobbyCamera) {
    const SceneContext& context = SceneContext::Current();
    // Needs the scene's renderer, so it is done here, ahead of the screens that show the skins.
    // Without a database the step is skipped.
    if (auto* database = SceneDatabase()) database->dataTexture.Upload(context.renderer);
    // Singers already on the hub are kept. This must come before BuildShop, which copies the
    // manager pointer.
    if (!hub.skinZikManager) BuildLobbyCharacters(hub, lobbyCamera);
    // The lobby's wheel badge counts the same wait as the wheel.
    if (hub.uiLobby && SceneDatabase())
        hub.uiLobby->TimeFreeWaitRoll = SceneDatabase()->dataLuckyWheel.TimeFreeWaitRoll;

    // The gift box is the lobby's gift button: its caption counts down, its glow and badge show
    // when the reward is there. Without a lobby it stands on its own.
    GiftBox* giftBox = nullptr;
    // Three sources in order of preference: a GiftBox that already exists, then the lobby button
    // with the known name, then a new button. The first keeps a repeated build from attaching a
    // second GiftBox to the same button.
    if (Engine::Application* app = Engine::Application::Current()) {
        if (auto boxes = app->FindObjectsOfType<GiftBox>(true); !boxes.empty()) giftBox = boxes.front();
        if (!giftBox)
            for (Engine::UI::Button* button : app->FindObjectsOfType<Engine::UI::Button>(true))
                if (button->gameObject()->name() == LOBBY_GIFT_BUTTON) {
                    giftBox = AttachGiftBox(button);
                    break;
                }
    }
    if (!giftBox) {
        // One above the singers, so order 2: the button is not covered by them but remains below
        // the shop and the popups.
        auto* row = MakeCanvas("GiftBoxButton", SORT_CHARACTERS + 1);
        if (lobbyCamera) row->GetComponent<Engine::UI::Canvas>()->SetWorldCamera(lobbyCamera);
        giftBox = BuildGiftBox(row->transform(), {0, 0}, {870, 960});
        // Only the button built here is put on the list, because it has a canvas of its own. One
        // found in the lobby is left to the lobby.
        hub.disableWhenPlayGame.push_back(Engine::Ref<GameObject>(row));
    }

    BuildShop(hub, lobbyCamera);
    BuildLuckyWheel(hub, lobbyCamera);
    BuildDailyReward(hub, lobbyCamera);
    // By now giftBox is set on each path above, so the popup can rely on it.
    BuildTimeReward(hub, lobbyCamera, giftBox);
    BuildNotifications(context);
}

}  // namespace Kestrel::Scenes
