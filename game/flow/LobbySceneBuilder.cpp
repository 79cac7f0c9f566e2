/*
 * Builds the lobby's object tree in code: the home screen with its stage and singers, the song
 * browser, the settings popup and the toast. BuildLobby is the entry. It calls one builder per
 * area, and each builder creates the objects, stores pointers to the parts in public fields of a
 * controller component and returns that controller. BuildLobby then links the controllers to the
 * hub and to each other, so they can be used together only after it has returned. Tabs and song
 * rows are not placed here but registered as templates which the song browser receives. The
 * SceneContext has to be filled in beforehand, because input, the keys file and the development
 * switch are read from it during the build.
 */
#include "game/flow/LobbySceneBuilder.h"

#include <filesystem>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Template.h"
#include "engine/skeleton/SkeletonView.h"
#include "engine/ui/Camera.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toast.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/content/DatabaseManager.h"
#include "game/content/SkinTextureData.h"
#include "game/core/SceneContext.h"
#include "game/core/SimplePool.h"
#include "game/core/ui/PopupRateGame.h"
#include "game/core/ui/UiFactory.h"
#include "game/flow/PracticeSetupBuilder.h"
#include "game/flow/SceneDatabase.h"
#include "game/flow/SettingsScreensBuilder.h"
#include "game/flow/UIController.h"
#include "game/gameplay/SkeletonGraphic.h"
#include "game/gameplay/SkinZikManager.h"
#include "game/gameplay/StageBackdropGraphic.h"
#include "game/lobby/AvatarGraphic.h"
#include "game/lobby/LobbyIcon.h"
#include "game/lobby/LobbyToast.h"
#include "game/lobby/PopInMotion.h"
#include "game/lobby/UICategory.h"
#include "game/lobby/UILobby.h"
#include "game/lobby/UIMashupItem.h"
#include "game/lobby/UIPractice.h"
#include "game/lobby/UISetting.h"
#include "game/lobby/UISongItem.h"
#include "game/lobby/UISongsManager.h"
#include "game/lobby/VolumeControl.h"

namespace Kestrel::Scenes {

using namespace UiFactory;
using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Engine::UI::Image;
using Engine::UI::TextAnchor;
using UI::Lobby::LobbyIcon;
using UI::Lobby::SpriteLook;

namespace {

// Canvas orders leave wide gaps so that other canvases can go between them. The toast at 850 stays
// above the settings at 500, and the practice setup is built with the settings' order as well.
constexpr int LOBBY_SORTING = 0;
constexpr int CHARACTERS_SORTING = 1;  // the shop raises them above itself
constexpr int SETTINGS_SORTING = 500;
constexpr int TOAST_SORTING = 850;

// Canvas rows of the home screen (y down).
constexpr float STAGE_BOTTOM = 760;
// The singers and the backdrop both take their ground line from this row, so moving it moves them
// together. The picture's own line is 840 rows down the image, so BuildStage starts the image at
// 700 - 840 = -140 to bring that line to row 700.
constexpr float FLOOR_Y = 700;          // where the boy and the girl stand
constexpr float PICTURE_FLOOR_Y = 840;  // the floor line inside a stage picture
constexpr float BUTTONS_Y = 800;
// The strip must end where the list begins: 908 + 132 = 1040, which is LIST_TOP. Changing one of
// the three values means changing another.
constexpr float TABS_TOP = 908;
constexpr float TABS_HEIGHT = 132;  // the tabs' own height is 80: the strip is their touch area
constexpr float LIST_TOP = 1040;
// What lies below this row belongs to the banner strip, which BuildLobby makes 1920 - 1800 = 120
// high.
constexpr float LIST_BOTTOM = 1800;
// The width matches the list's side padding: 1080 - 40 - 40 = 1000.
constexpr float ROW_WIDTH = 1000, ROW_HEIGHT = 180;

// Colours come in pairs for a vertical gradient, upper edge first. BuildSongRow puts the four
// pairs into one array, where their order matters.
const Color ROW_EVEN_TOP = Color::Hex(0x2B2158), ROW_EVEN_BOTTOM = Color::Hex(0x241B4A);
const Color ROW_ODD_TOP = Color::Hex(0x221A47), ROW_ODD_BOTTOM = Color::Hex(0x1D163D);
const Color ROW_NEW_TOP = Color::Hex(0x15535C), ROW_NEW_BOTTOM = Color::Hex(0x17394E);
const Color ROW_HOT_TOP = Color::Hex(0x5C1F4F), ROW_HOT_BOTTOM = Color::Hex(0x3D1840);
const Color STAR_OFF = Color::Hex(0x3B3170);
const Color VIOLET_DARK = Color::Hex(0x6B3FE0);
const Color NOTICE_RED = Color::Hex(0xFF3B5C);

// The order is easy, normal, hard, the same as in DifficultyColors, so one index picks a matching
// badge background and caption colour. Rows and the mashup panel both take their looks from these
// two functions, which keeps them alike.
std::array<SpriteLook, 3> DifficultyBadges() {
    return {SpriteLook::Vertical(Color::Hex(0x1F5E38), Color::Hex(0x164429)),
            SpriteLook::Vertical(Color::Hex(0x5E4A12), Color::Hex(0x45360D)),
            SpriteLook::Vertical(Color::Hex(0x5E1A28), Color::Hex(0x45131D))};
}
std::array<Color, 3> DifficultyColors() {
    return {Palette::Easy, Palette::Normal, Palette::Hard};
}

// Adds the icon to an object that already exists, for callers who need the object itself, such as
// the row's lock, or a box that isn't square, such as the on/off switch. MakeIcon is the shorter
// way for a plain square one.
LobbyIcon* AddIcon(GameObject* go, LobbyIcon::Kind kind, Color color, float outline = 5) {
    auto* icon = go->AddComponent<LobbyIcon>();
    icon->kind = kind;
    icon->color = color;
    icon->outlineWidth = outline;
    return icon;
}

// The position is that of the icon's centre when measured from the anchor, since no pivot is
// passed to MakeBox here. The buttons below rely on this when they add half an icon to the left
// edge.
LobbyIcon* MakeIcon(Engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 position,
                    float size, LobbyIcon::Kind kind, Color color, float outline = 5) {
    return AddIcon(MakeBox(parent, name, anchor, position, {size, size}), kind, color, outline);
}

// A rounded button with a picture at its left and a caption beside it.
Engine::UI::Button* MakeIconButton(Engine::Transform* parent, const std::string& name, Vector2 anchor,
                                   Vector2 position, Vector2 size, Color top, Color bottom,
                                   LobbyIcon::Kind kind, Color iconColor, const std::string& caption,
                                   int captionSize, Engine::UI::Text** captionOut = nullptr) {
    // The plain button is made without a caption, because its own one would be centred on the
    // whole button and run under the icon. Its image is then turned from a flat colour into a
    // gradient.
    auto* button = MakeButton(parent, name, anchor, position, size, top);
    auto* image = button->GetComponent<Image>();
    image->gradient = Engine::Fill::Kind::Vertical;
    image->gradientColor = bottom;
    // Icon, gap and caption are centred as one group, with the caption's width estimated at 0.7 of
    // the font size per byte. For "PLAY" at 44 on a 220 x 110 button the icon is 61.6 wide and the
    // caption 123.2, so the total is 194.8 and the group starts 12.6 from the left. A caption too
    // long for the button makes `left` negative, as nothing clamps it.
    const float iconSize = size.y * 0.56f;
    const float gap = 10;
    const float captionWidth = static_cast<float>(caption.size()) * captionSize * 0.7f;
    const float total = iconSize + gap + captionWidth;
    const float left = (size.x - total) / 2;
    MakeIcon(button->transform(), "Icon", {0, 0.5f}, {left + iconSize / 2, 0}, iconSize, kind, iconColor, 4);
    // The label has its pivot on its left edge, so it starts right after the gap and takes the
    // rest of the button less a margin of 8. In the "PLAY" example it starts at 84.2 and is 127.8
    // wide.
    auto* labelGo = MakeBox(button->transform(), "Text", {0, 0.5f}, {left + iconSize + gap, 0},
                            {size.x - left - iconSize - gap - 8, size.y}, {0, 0.5f});
    auto* label = AddText(labelGo, caption, captionSize, Palette::TextMain, TextAnchor::MiddleLeft);
    label->SetOutline(3);
    // The width above is only an estimate, so wrapping is off: a caption slightly wider than its
    // box stays on one line.
    label->SetWrap(false);
    // Callers that change the caption later, such as the price buttons, get the label here. The
    // icon and the label keep the places worked out from the first caption, so a much longer price
    // isn't centred again.
    if (captionOut) *captionOut = label;
    return button;
}

// The notice badge: a red disc with "!" (an image, so reward screens can drive it too).
GameObject* MakeBadge(Engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 position,
                      float size) {
    // The position is the badge's centre, so an anchor at a corner with a small offset makes it
    // overlap that corner. It is returned active; callers that want it hidden at first do that
    // themselves.
    GameObject* badge = MakeBox(parent, name, anchor, position, {size, size});
    auto* disc = AddImage(badge, NOTICE_RED, Image::Shape::Ellipse, 0, 4);
    disc->gradient = Engine::Fill::Kind::Vertical;
    disc->gradientColor = Color::Hex(0xD01E45);
    // The disc lies over the corner of a button and must not take the tap meant for that button.
    disc->raycastTarget = false;
    // The size is cut to a whole number: a badge of 48 gives 33.6 and so a font size of 33.
    AddText(MakeFill(badge->transform(), "Text"), "!", int(size * 0.7f), Palette::TextMain);
    return badge;
}

// The difficulty selector: previous, the badge with its name, next.
struct Selector {
    // A plain bundle of pointers for handing the parts to a row or to the mashup panel, which copy
    // them into their own fields. The bundle itself isn't kept.
    Engine::UI::Button* prev = nullptr;
    Engine::UI::Button* next = nullptr;
    Image* badge = nullptr;
    Engine::UI::Text* text = nullptr;
};
// The parts are added directly to the parent, not to a box of their own, so `centre` is measured
// from the parent's anchor and the names "Difficulty", "BtnPrevDiff" and "BtnNextDiff" appear
// among the parent's children.
Selector MakeSelector(Engine::Transform* parent, Vector2 anchor, Vector2 centre, float badgeWidth,
                      float height, int fontSize) {
    Selector s;
    GameObject* badge = MakeBox(parent, "Difficulty", anchor, centre, {badgeWidth, height});
    // White and "EASY" are only the starting look. The owner also receives the lists of badge
    // looks and colours it needs to show another difficulty. A radius of half the height gives the
    // badge round ends.
    s.badge = AddPanel(badge, Color::White(), height * 0.5f, 4);
    s.text = AddText(MakeFill(badge->transform(), "Text"), "EASY", fontSize, Palette::Easy);
    s.text->SetOutline(3);
    // Arrows are as wide as the badge is high, so this leaves a gap of 8 on each side. In a song
    // row, 88 + 30 + 8 = 126 puts their centres at 348 - 126 = 222 and 348 + 126 = 474, while the
    // badge runs from 260 to 436.
    const float offset = badgeWidth / 2 + height * 0.5f + 8;
    for (int side = 0; side < 2; ++side) {
        auto* button = MakeButton(parent, side == 0 ? "BtnPrevDiff" : "BtnNextDiff", anchor,
                                  {centre.x + (side == 0 ? -offset : offset), centre.y}, {height, height},
                                  Color::Hex(0x3A2F6E));
        auto* image = button->GetComponent<Image>();
        image->shape = Image::Shape::Ellipse;
        image->outlineWidth = 4;
        MakeIcon(button->transform(), "Icon", {0.5f, 0.5f}, {0, 0}, height * 0.62f,
                 side == 0 ? LobbyIcon::Kind::ChevronLeft : LobbyIcon::Kind::ChevronRight, Palette::TextMain,
                 3);
        (side == 0 ? s.prev : s.next) = button;
    }
    return s;
}

// ---- templates ---------------------------------------------------------------------------

// One category tab: three alternative backgrounds, the caption and the notice badge.
GameObject* BuildCategoryTab(Engine::Transform* parent) {
    // Used as the builder of a template, so everything set here is a starting value shared by each
    // tab made from it. The caption is empty and the width of 240 is provisional; UICategory gets
    // a minimum width and a padding to work with.
    GameObject* tab = GameObject::CreateUI("CategoryTab", parent);
    tab->rectTransform()->SetSizeDelta({240, 80});
    // A transparent image covers the whole tab and acts as the button's target, so the touch area
    // stays the same whichever of the three backgrounds is showing.
    auto* hit = AddImage(tab, Color::Clear());
    auto* button = tab->AddComponent<Engine::UI::Button>();
    button->SetTargetGraphic(hit);
    // Insets go left, top, right, bottom. Four rows off the top and bottom leave 72 of the 80, so
    // a radius of 36 gives full half-circle ends; the active background uses the full 80 with a
    // radius of 40 and therefore looks slightly larger.
    auto* normal = AddPanel(MakeFill(tab->transform(), "Normal", 0, 4, 0, 4), Color::Hex(0x2C2258), 36, 5);
    normal->gradient = Engine::Fill::Kind::Vertical;
    normal->gradientColor = Color::Hex(0x221A47);
    auto* active = AddPanel(MakeFill(tab->transform(), "Active", 0, 0, 0, 0), Palette::LaneUp, 40, 5);
    active->gradient = Engine::Fill::Kind::Vertical;
    active->gradientColor = VIOLET_DARK;
    auto* coming =
        AddPanel(MakeFill(tab->transform(), "Coming", 0, 4, 0, 4), Palette::Panel.WithAlpha(0.45f), 36, 5);
    coming->outlineColor = Palette::Outline.WithAlpha(0.45f);
    // Touches have to go through to the transparent image behind them, which is the one the button
    // listens on.
    for (Image* image : {normal, active, coming}) image->raycastTarget = false;
    auto* text = AddText(MakeFill(tab->transform(), "Text", 12, 0, 12, 0), "", 34, Palette::TextDim);
    text->SetWrap(false);
    GameObject* noti = MakeBadge(tab->transform(), "Noti", {1, 0}, {-14, 12}, 40);

    auto* category = tab->AddComponent<UI::Lobby::UICategory>();
    category->minWidth = 180;
    category->paddingWidth = 56;
    category->btnCategory = button;
    category->txtCategory = text;
    category->imgNormal = normal;
    category->imgActive = active;
    category->imgComing = coming;
    category->iconNoti = noti;
    // The three backgrounds lie on top of each other, so a new tab starts with just the normal one
    // visible.
    active->gameObject()->SetActive(false);
    coming->gameObject()->SetActive(false);
    return tab;
}

// One song row.
GameObject* BuildSongRow(Engine::Transform* parent) {
    GameObject* row = GameObject::CreateUI("SongItem", parent);
    row->rectTransform()->SetSizeDelta({ROW_WIDTH, ROW_HEIGHT});
    // The item component is added first and then filled field by field as the parts are made. Song
    // data isn't known here, so the name is empty and the price, badge and stars hold starting
    // values.
    auto* item = row->AddComponent<UI::Lobby::UISongItem>();
    item->imgBg = AddPanel(row, ROW_EVEN_TOP);
    // The index has a meaning: 0 is an even row, 1 an odd row, 2 a new song and 3 a hot one.
    // Reordering the entries would change the look of rows without any error from the compiler.
    item->spriteBg = {SpriteLook::Vertical(ROW_EVEN_TOP, ROW_EVEN_BOTTOM),
                      SpriteLook::Vertical(ROW_ODD_TOP, ROW_ODD_BOTTOM),
                      SpriteLook::Vertical(ROW_NEW_TOP, ROW_NEW_BOTTOM),
                      SpriteLook::Vertical(ROW_HOT_TOP, ROW_HOT_BOTTOM)};
    item->spriteBg[0].ApplyTo(item->imgBg);

    // Avatar with its ring.
    GameObject* ring = MakeBox(row->transform(), "AvatarRing", {0, 0.5f}, {96, 0}, {148, 148});
    // The ring is a full disc of 148 placed before the avatar of 136 at the same centre, so 6
    // units of it remain visible all round. Making it after the avatar would cover the picture.
    auto* ringImage = AddImage(ring, Color::Hex(0x4A3F8A), Image::Shape::Ellipse, 0, 5);
    ringImage->raycastTarget = false;
    GameObject* avatar = MakeBox(row->transform(), "Avatar", {0, 0.5f}, {96, 0}, {136, 136});
    item->imgAvatar = avatar->AddComponent<UI::Lobby::AvatarGraphic>();
    // Centred 54 to the right of the avatar's centre and 48 below it, so the lock sits on the
    // lower right edge and leaves most of the portrait visible.
    GameObject* lock = MakeBox(row->transform(), "Lock", {0, 0.5f}, {150, 48}, {56, 56});
    AddIcon(lock, LobbyIcon::Kind::Lock, Palette::TextDim, 4);
    item->imgLock = lock;

    // The name and the stars on the top line, the difficulty and PRACTICE (or the advertisement's
    // PLAY) on the bottom one, PLAY (or the price) alone on the right: each control keeps a
    // finger-sized touch area of its own.
    auto* nameGo = MakeBox(row->transform(), "SongName", {0, 0}, {188, 22}, {368, 64}, {0, 0});
    // The name box runs from 188 to 556 and the stars begin at 557, so there is no room for it to
    // grow to the right.
    item->textSongName =
        AddText(nameGo, "", UI::Lobby::UISongItem::SONG_NAME_SIZE, Palette::TextMain, TextAnchor::MiddleLeft);
    // A long title stays on one line, because a second one would run into the difficulty selector
    // below.
    item->textSongName->SetWrap(false);
    item->textSongName->SetOutline(3);

    Selector selector = MakeSelector(row->transform(), {0, 0}, {348, 126}, 176, 60, 32);
    item->btnPrevDiff = selector.prev;
    item->btnNextDiff = selector.next;
    item->imgDiff = selector.badge;
    item->textDiff = selector.text;
    // Both lists are indexed by difficulty and belong together with the badge and text set just
    // above.
    item->listSpriteDiff = DifficultyBadges();
    item->listColorDiff = DifficultyColors();

    GameObject* stars = MakeBox(row->transform(), "StarContainer", {0, 0}, {650, 54}, {186, 62});
    item->StarContainer = stars->rectTransform();
    // Three stars at a pitch of 62 fill the container exactly: their centres are at 31, 93 and 155
    // in a width of 186, and a size of 58 leaves 4 between neighbours. Stars are pushed from left
    // to right, so the index in the list is also the place in the row.
    for (int i = 0; i < 3; ++i)
        item->listImageStar.push_back(MakeIcon(stars->transform(), "Star" + std::to_string(i + 1), {0, 0.5f},
                                               {31.0f + i * 62.0f, 0}, 58, LobbyIcon::Kind::Star, STAR_OFF,
                                               4));
    // Looks are stored in pairs by difficulty, the lit star first and the unlit one second. For
    // difficulty d the lit look is at 2 * d and the unlit one at 2 * d + 1, so hard uses 4 and 5.
    // The unlit entries are equal but must stay, or the later pairs would shift.
    item->listSpriteStar = {LobbyIcon::Look{LobbyIcon::Kind::Star, Palette::Easy},
                            LobbyIcon::Look{LobbyIcon::Kind::Star, STAR_OFF},
                            LobbyIcon::Look{LobbyIcon::Kind::Star, Palette::Normal},
                            LobbyIcon::Look{LobbyIcon::Kind::Star, STAR_OFF},
                            LobbyIcon::Look{LobbyIcon::Kind::Star, Palette::Hard},
                            LobbyIcon::Look{LobbyIcon::Kind::Star, STAR_OFF}};

    // BtnPlay and BtnBuy share one spot, centred 128 from the right edge, which is 762 to 982 in a
    // row of 1000. BtnPractice and BtnPlayAds share another under the stars. The builder leaves
    // all four active, so which one of a pair is seen depends on the item's state later.
    item->btnPlay =
        MakeIconButton(row->transform(), "BtnPlay", {1, 0.5f}, {-128, 0}, {220, 110}, Palette::BarPlayer,
                       Color::Hex(0x2FA352), LobbyIcon::Kind::Play, Palette::TextMain, "PLAY", 44);
    item->btnPractice = MakeButton(row->transform(), "BtnPractice", {0, 0}, {650, 126}, {186, 56},
                                   Color::Hex(0x3A2F6E), "PRACTICE", 28);
    // "500" is a starting text that also fixes where the coin and the label stand. The label goes
    // to textPrice so that the real price can replace it.
    item->btnBuy = MakeIconButton(row->transform(), "BtnBuy", {1, 0.5f}, {-128, 0}, {220, 100}, Palette::Gold,
                                  Palette::GoldShadow, LobbyIcon::Kind::Coin, Palette::Gold, "500", 40,
                                  &item->textPrice);
    item->btnPlayAds =
        MakeIconButton(row->transform(), "BtnPlayAds", {0, 0}, {650, 126}, {186, 60}, Palette::LaneUp,
                       VIOLET_DARK, LobbyIcon::Kind::Video, Palette::TextMain, "PLAY", 36);

    // Ribbons at the top-left corner.
    auto ribbon = [&](const char* name, const char* caption, Color top, Color bottom) {
        // The box starts 6 left of the row and 10 above it and is tilted by 10 degrees, so the
        // ribbon looks wrapped round the corner. HOT and NEW use the same place.
        GameObject* go = MakeBox(row->transform(), name, {0, 0}, {-6, -10}, {112, 44}, {0, 0});
        go->transform()->SetLocalEulerAngles({0, 0, -10});
        auto* image = AddPanel(go, top, 14, 4);
        image->gradient = Engine::Fill::Kind::Vertical;
        image->gradientColor = bottom;
        // The ribbon lies partly over the avatar and is decoration, so it leaves touches to what
        // is under it.
        image->raycastTarget = false;
        AddText(MakeFill(go->transform(), "Text"), caption, 28, Palette::TextMain)->SetOutline(2);
        // Hidden in the template; a row shows no ribbon until its image's object is switched on.
        go->SetActive(false);
        return image;
    };
    item->imgHot = ribbon("Hot", "HOT", Palette::LaneRight, Color::Hex(0xD12E66));
    item->imgNew = ribbon("New", "NEW", Palette::LaneDown, Color::Hex(0x159983));
    return row;
}

// ---- the home screen -----------------------------------------------------------------------

struct RoundButton {
    // The button and its notice badge, returned together because BuildHome stores them in separate
    // fields of the lobby.
    Engine::UI::Button* button = nullptr;
    GameObject* badge = nullptr;
};
RoundButton MakeRoundButton(Engine::Transform* parent, const std::string& name, float x, LobbyIcon::Kind kind,
                            Color disc, Color discBottom, const std::string& caption) {
    RoundButton out;
    // The outer object carries the button while the pictures are its children, so the badge,
    // caption and glow move with it. The four callers use x from 165 to 915 in steps of 250, which
    // leaves 165 at both sides of a 1080 canvas.
    GameObject* go = MakeBox(parent, name, {0, 0}, {x, BUTTONS_Y}, {150, 150});
    // At 190 against the disc's 150, the glow shows 20 units beyond the rim. It is created before
    // the disc so that it lies behind it, and it starts hidden.
    GameObject* glow = MakeBox(go->transform(), "Glow", {0.5f, 0.5f}, {0, 0}, {190, 190});
    AddImage(glow, Palette::Gold.WithAlpha(0.35f), Image::Shape::Ellipse)->raycastTarget = false;
    glow->SetActive(false);
    GameObject* discGo = MakeFill(go->transform(), "Disc");
    auto* image = AddImage(discGo, disc, Image::Shape::Ellipse, 0, 6);
    image->gradient = Engine::Fill::Kind::Vertical;
    image->gradientColor = discBottom;
    out.button = go->AddComponent<Engine::UI::Button>();
    // The button sits on the outer object, which has no image of its own, so the disc is named as
    // the graphic it works with.
    out.button->SetTargetGraphic(image);
    MakeIcon(go->transform(), "Icon", {0.5f, 0.5f}, {0, -4}, 92, kind, Palette::TextMain);
    // Anchored to the bottom edge with a positive offset, which is downwards here, so the caption
    // stands below the disc and not on it.
    auto* captionGo = MakeBox(go->transform(), "Caption", {0.5f, 1}, {0, 26}, {220, 48});
    AddText(captionGo, caption, 34, Palette::TextMain)->SetOutline(3);
    out.badge = MakeBadge(go->transform(), "Noti", {1, 0}, {-16, 16}, 48);
    out.badge->SetActive(false);
    return out;
}

// The backdrop and its fade are ordinary children of the lobby canvas, while the singers get a
// nested canvas. The skin manager made here goes to the hub, because the shop uses the same
// singers.
void BuildStage(Engine::Transform* root, UI::UIController& hub) {
    GameObject* stageGo = MakeBox(root, "Stage", {0.5f, 0}, {0, 0}, {1080, STAGE_BOTTOM}, {0.5f, 0});
    auto* backdrop = stageGo->AddComponent<StageBackdropGraphic>();
    backdrop->floorY = FLOOR_Y;
    backdrop->pictureTop = FLOOR_Y - PICTURE_FLOOR_Y;
    backdrop->SetBackground("backgrounds/rooftop.png");
    // Fade the stage into the lobby's background below it.
    GameObject* fade = MakeBox(root, "StageFade", {0.5f, 0}, {0, STAGE_BOTTOM - 140}, {1080, 240}, {0.5f, 0});
    // The same colour is used at both ends and just the opacity changes, so the fade doesn't shift
    // in hue on its way. It runs from row 620 to row 860 and thus hides the stage's lower edge at
    // 760.
    auto* fadeImage = AddImage(fade, Palette::BackgroundDeep.WithAlpha(0));
    fadeImage->gradient = Engine::Fill::Kind::Vertical;
    fadeImage->gradientColor = Palette::BackgroundDeep;
    fadeImage->raycastTarget = false;

    // The boy and the girl, dressed by the skin manager; their own canvas so the shop can raise them.
    // The database's skins: read once at start-up for the lobby, the shop and the battle.
    static const SkinTextureData noSkins;
    // Without a database the singers are built from an empty skin set. That set is static because
    // the skin manager keeps a pointer to it long after this function has returned.
    Zik::DatabaseManager* database = SceneDatabase();
    const SkinTextureData* skins = database ? &database->dataTextureSkin : &noSkins;
    // Centred pivot: the skin manager places its layer relative to the centre of this box.
    GameObject* holder = MakeBox(root, "Characters", {0.5f, 0}, {0, STAGE_BOTTOM / 2}, {1080, STAGE_BOTTOM});
    // The manager's layer is a separate child of the holder, so it can be moved or raised while
    // the holder keeps its place at rows 0 to 760.
    GameObject* layer = MakeFill(holder->transform(), "SkinZikManager");
    auto* canvas = layer->AddComponent<Engine::UI::Canvas>();
    // Without this the nested canvas would follow the lobby's order and its own sortingOrder would
    // have no effect.
    canvas->overrideSorting = true;
    canvas->sortingOrder = CHARACTERS_SORTING;
    auto* manager = layer->AddComponent<SkinZikManager>();
    manager->canvasLayer = canvas;
    manager->dataTextureSkin = skins;
    auto singer = [&](const char* name, Vector2 feet, float scale,
                      std::shared_ptr<const Engine::SkeletonData> data, const std::vector<std::string>& names,
                      bool flip) {
        // The shadow is a sibling made before the singer, so it lies under the feet. Its size
        // follows the scale: at 0.5 it is 150 x 28.
        GameObject* shadow = MakeBox(layer->transform(), std::string(name) + "Shadow", {0, 0},
                                     {feet.x, feet.y + 4}, {300 * scale, 56 * scale});
        AddImage(shadow, Color(0.02f, 0.01f, 0.06f, 0.45f), Image::Shape::Ellipse)->raycastTarget = false;
        // The outer box marks the point where the feet stand and keeps a scale of 1; scaling is
        // applied to the View inside it. Changing a singer's size therefore doesn't move its feet.
        GameObject* at = MakeBox(layer->transform(), name, {0, 0}, feet, {10, 10});
        GameObject* view = GameObject::CreateUI("View", at->transform());
        view->rectTransform()->SetSizeDelta({10, 10});
        view->transform()->SetLocalScale({scale, scale, 1});
        auto* skeleton = view->AddComponent<Engine::SkeletonView>();
        skeleton->skeletonDataAsset = std::move(data);
        // With an empty skin list, as when there is no database, the view keeps its default skin
        // name; front() on an empty vector would be undefined.
        if (!names.empty()) skeleton->initialSkinName = names.front();
        skeleton->flipX = flip;
        view->AddComponent<SkeletonGraphic>()->view = skeleton;
        return skeleton;
    };
    // Feet are placed at 700 + 80 = 780 so that they land on row 700 after the lift. The girl gets
    // 776 and ends 4 rows higher, and with her smaller scale she seems to stand slightly further
    // back. The boy is flipped so that the two don't face the same way.
    const float feetY = FLOOR_Y + 80;  // the manager lifts its layer by 80
    manager->girlSkeletonView =
        singer("Girl", {420, feetY - 4}, 0.5f, skins->girlSkeletonAsset, skins->girlSkeletonSkinName, false);
    manager->boySkeletonView =
        singer("Boy", {680, feetY}, 0.54f, skins->boySkeletonAsset, skins->boySkeletonSkinName, true);
    manager->SortOrderInLayer(CHARACTERS_SORTING);
    // The hub holds the manager, not the lobby component, since the singers are shared with
    // screens outside the home screen.
    hub.skinZikManager = manager;
}

UI::UILobby* BuildHome(Engine::Transform* canvasRoot, UI::UIController& hub, bool developmentControls) {
    // The component goes on the canvas root itself, not on a child, so it lives and is switched
    // off together with the whole lobby.
    auto* lobby = canvasRoot->gameObject()->AddComponent<UI::UILobby>();
    // The stage comes first so that the bar and the buttons made after it are drawn over the
    // backdrop.
    BuildStage(canvasRoot, hub);

    // Top bar: settings at the left, the gold counter at the right.
    GameObject* bar = MakeBox(canvasRoot, "TopBar", {0.5f, 0}, {0, 0}, {1080, 150}, {0.5f, 0});
    auto* barImage = AddImage(bar, Palette::BackgroundDeep.WithAlpha(0.85f));
    barImage->gradient = Engine::Fill::Kind::Vertical;
    barImage->gradientColor = Palette::BackgroundDeep.WithAlpha(0);
    // The bar is 150 high over the full width but is only a shade, so touches pass through it
    // except on its buttons.
    barImage->raycastTarget = false;
    auto* setting =
        MakeButton(bar->transform(), "BtnSetting", {0, 0}, {84, 76}, {112, 112}, Color::Hex(0x3A2F6E));
    setting->GetComponent<Image>()->shape = Image::Shape::Ellipse;
    MakeIcon(setting->transform(), "Icon", {0.5f, 0.5f}, {0, 0}, 78, LobbyIcon::Kind::Gear, Palette::TextDim);
    lobby->btnSetting = setting;

    // Centred 206 from the right edge with a width of 360, the pill ends 26 from the side of the
    // screen.
    GameObject* pill = MakeBox(bar->transform(), "Gold", {1, 0}, {-206, 76}, {360, 92});
    auto* pillImage = AddPanel(pill, Color::Hex(0x2C2258), 46, 6);
    pillImage->gradient = Engine::Fill::Kind::Vertical;
    pillImage->gradientColor = Color::Hex(0x1B1440);
    pillImage->raycastTarget = false;
    GameObject* coin = MakeBox(pill->transform(), "Coin", {0, 0.5f}, {42, 0}, {92, 92});
    AddIcon(coin, LobbyIcon::Kind::Coin, Palette::Gold, 6);
    // The transform is kept besides the text, so that the lobby knows where the coin is on the
    // screen.
    lobby->transCoin = coin->transform();
    auto* goldText = MakeBox(pill->transform(), "Text", {0, 0.5f}, {100, 0}, {232, 80}, {0, 0.5f});
    // Aligned to the right, so the last digit stays in place as the amount grows. The text starts
    // at 100, clear of the coin, which ends at 88.
    lobby->txtGold = AddText(goldText, "0", 52, Palette::TextMain, TextAnchor::MiddleRight);
    lobby->txtGold->SetOutline(3);
    lobby->txtGold->SetWrap(false);

    // In a build without development controls the button isn't created and btnHack keeps its
    // default value, so code using it has to allow for that.
    if (developmentControls) {
        auto* hack = MakeButton(bar->transform(), "BtnHack1000", {0, 0}, {250, 76}, {150, 72},
                                Palette::LaneRight, "+10K", 34);
        lobby->btnHack = hack;
    }

    // The round buttons under the stage.
    const Color disc = Color::Hex(0x4A34A0), discBottom = Color::Hex(0x2C1F6B);
    GameObject* buttons = MakeFill(canvasRoot, "Buttons");
    auto spin = MakeRoundButton(buttons->transform(), "BtnLuckySpin", 165, LobbyIcon::Kind::Wheel, disc,
                                discBottom, "Spin");
    auto skin = MakeRoundButton(buttons->transform(), "BtnSkin", 415, LobbyIcon::Kind::Shirt,
                                Palette::LaneRight, Color::Hex(0xB82C63), "Skins");
    auto daily = MakeRoundButton(buttons->transform(), "BtnDailyReward", 665, LobbyIcon::Kind::Calendar,
                                 Palette::LaneDown, Color::Hex(0x128C7A), "Daily");
    auto gift = MakeRoundButton(buttons->transform(), "BtnTimeReward", 915, LobbyIcon::Kind::Gift,
                                Palette::LaneLeft, Color::Hex(0xC77A0C), "Gift");
    // The helper's results are copied into the lobby's fields here; a new round button needs both
    // a call above and an entry in this block.
    lobby->btnLuckySpin = spin.button;
    lobby->notiLuckyWheel = spin.badge;
    lobby->btnSkin = skin.button;
    lobby->notiShop = skin.badge;
    lobby->btnDailyReward = daily.button;
    lobby->notiDailyReward = daily.badge;
    lobby->btnTimeReward = gift.button;
    return lobby;
}

UI::Lobby::UIMashupItem* BuildMashupPanel(Engine::Transform* parent) {
    // The panel takes the place of the song list: it starts 8 below LIST_TOP and ends at 1048 +
    // 720 = 1768, above the banner strip at 1800.
    GameObject* panel =
        MakeBox(parent, "MashupPanel", {0.5f, 0}, {0, LIST_TOP + 8}, {ROW_WIDTH, 720}, {0.5f, 0});
    auto* mashup = panel->AddComponent<UI::Lobby::UIMashupItem>();
    auto* bg = AddPanel(panel, Color::Hex(0x3C2178));
    bg->gradient = Engine::Fill::Kind::Vertical;
    bg->gradientColor = Palette::Panel;
    auto* title = MakeBox(panel->transform(), "Title", {0.5f, 0}, {0, 70}, {900, 90});
    mashup->textSongName = AddText(title, "Everyone Sings it", 64, Palette::Gold);
    mashup->textSongName->SetOutline(5);
    AddText(MakeBox(panel->transform(), "Subtitle", {0.5f, 0}, {0, 134}, {900, 50}),
            "A random song. The opponents take turns!", 34, Palette::TextDim, TextAnchor::MiddleCenter,
            false);

    // Side 0 is the left opponent and side 1 the right. As in a song row, the ring is made first
    // and is larger, 244 against 224, so a rim of 10 shows round each portrait.
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -250.0f : 250.0f;
        GameObject* ring = MakeBox(panel->transform(), side == 0 ? "RingLeft" : "RingRight", {0.5f, 0},
                                   {x, 316}, {244, 244});
        auto* ringImage =
            AddImage(ring, side == 0 ? Palette::LaneLeft : Palette::LaneDown, Image::Shape::Ellipse, 0, 6);
        ringImage->raycastTarget = false;
        GameObject* portrait =
            MakeBox(panel->transform(), side == 0 ? "Left" : "Right", {0.5f, 0}, {x, 316}, {224, 224});
        (side == 0 ? mashup->imgLeft : mashup->imgRight) = portrait->AddComponent<UI::Lobby::AvatarGraphic>();
    }
    auto* vs = AddText(MakeBox(panel->transform(), "Vs", {0.5f, 0}, {0, 316}, {200, 140}), "VS", 96,
                       Palette::LaneRight);
    vs->SetOutline(6);

    // The same selector as in the rows but larger: 125 + 36 + 8 puts the arrows 169 from the
    // middle.
    Selector selector = MakeSelector(panel->transform(), {0.5f, 0}, {0, 484}, 250, 72, 40);
    mashup->btnPrevDiff = selector.prev;
    mashup->btnNextDiff = selector.next;
    mashup->imgDiff = selector.badge;
    mashup->textDiff = selector.text;
    mashup->listSpriteDiff = DifficultyBadges();
    mashup->listColorDiff = DifficultyColors();

    // The free and the gold button share the left place, so just one of them is meant to be seen
    // at a time. The advertisement button has the right place to itself, with 40 between the two.
    mashup->btnPlayFree = MakeIconButton(panel->transform(), "BtnPlayFree", {0.5f, 0}, {-220, 626},
                                         {400, 116}, Palette::BarPlayer, Color::Hex(0x2FA352),
                                         LobbyIcon::Kind::Play, Palette::TextMain, "FREE", 48);
    mashup->btnPlayGold = MakeIconButton(panel->transform(), "BtnPlayGold", {0.5f, 0}, {-220, 626},
                                         {400, 116}, Palette::Gold, Palette::GoldShadow,
                                         LobbyIcon::Kind::Coin, Palette::Gold, "200", 48, &mashup->textPrice);
    mashup->btnPlayAds =
        MakeIconButton(panel->transform(), "BtnPlayAds", {0.5f, 0}, {220, 626}, {400, 116}, Palette::LaneUp,
                       VIOLET_DARK, LobbyIcon::Kind::Video, Palette::TextMain, "PLAY", 48);
    // Hidden until the song browser opens it in place of the list.
    panel->SetActive(false);
    return mashup;
}

UI::Lobby::UISongsManager* BuildSongBrowser(Engine::Transform* canvasRoot) {
    GameObject* browser = MakeFill(canvasRoot, "SongsManager");
    auto* manager = browser->AddComponent<UI::Lobby::UISongsManager>();

    // The templates are static because the manager and the pool keep pointers to them. A second
    // call of this function reuses them, so the pool still recognises the rows it made earlier.
    static const Engine::Template tabTemplate("Lobby/CategoryTab", BuildCategoryTab);
    static const Engine::Template rowTemplate("Lobby/SongItem", BuildSongRow);
    manager->categoryUITemplate = &tabTemplate;
    manager->songUITemplate = &rowTemplate;

    // Tabs: a horizontal strip that scrolls when the tabs outgrow the screen.
    GameObject* tabs =
        MakeBox(browser->transform(), "Tabs", {0.5f, 0}, {0, TABS_TOP}, {1080, TABS_HEIGHT}, {0.5f, 0});
    // The transparent image gives the strip a surface of its own, so a drag that begins in a gap
    // between two tabs can still scroll it.
    AddImage(tabs, Color::Clear());
    tabs->AddComponent<Engine::UI::RectMask2D>();
    auto* tabScroll = tabs->AddComponent<Engine::UI::ScrollRect>();
    tabScroll->horizontal = true;
    tabScroll->vertical = false;
    GameObject* tabContent = GameObject::CreateUI("Content", tabs->transform());
    auto* tabRect = tabContent->rectTransform();
    // The content is stretched to the strip's height and fixed at the left edge. With the pivot
    // also at the left, the fitter's width grows to the right and the first tab stays in place.
    tabRect->SetAnchors({0, 0}, {0, 1});
    tabRect->SetPivot({0, 0.5f});
    tabRect->SetSizeDelta({0, 0});
    tabRect->SetAnchoredPosition({0, 0});
    auto* tabLayout = tabContent->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    tabLayout->spacing = 12;
    // Padding goes left, right, top, bottom. The 26 above and below leave 132 - 52 = 80, the
    // height of a tab.
    tabLayout->padding = {24, 24, 26, 26};
    tabLayout->childAlignment = TextAnchor::MiddleLeft;
    // The fitter sets the content to the width of its tabs, which is what the scroll view compares
    // with the strip. Without it the width would stay at the 0 set above.
    tabContent->AddComponent<Engine::UI::ContentSizeFitter>()->horizontalFit =
        Engine::UI::ContentSizeFitter::FitMode::PreferredSize;
    tabScroll->SetContent(tabRect);
    manager->categoryContent = tabRect;
    manager->categoryScroll = tabScroll;

    // The song list.
    // The list runs from under the tabs to the banner strip: a taller screen shows more rows.
    GameObject* view = GameObject::CreateUI("SongView", browser->transform());
    // The view stretches with the browser instead of having a fixed height. On a canvas exactly
    // CANVAS_HEIGHT tall the size delta leaves 1800 - 1040 = 760; on one that is 200 taller it
    // leaves 960, and the space kept for the banner stays the same.
    view->rectTransform()->SetAnchors({0, 0}, {1, 1});
    view->rectTransform()->SetPivot({0.5f, 0});
    view->rectTransform()->SetAnchoredPosition({0, LIST_TOP});
    view->rectTransform()->SetSizeDelta({0, -(LIST_TOP + Engine::CANVAS_HEIGHT - LIST_BOTTOM)});
    AddImage(view, Color::Clear());
    // Rows that are scrolled partly out would otherwise be drawn over the tabs above and the
    // banner below.
    view->AddComponent<Engine::UI::RectMask2D>();
    auto* scroll = view->AddComponent<Engine::UI::ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;
    GameObject* content = GameObject::CreateUI("Content", view->transform());
    auto* contentRect = content->rectTransform();
    // Anchored to the top edge and stretched across the width, with the pivot at the top, so
    // adding rows makes the content grow downwards and leaves the first row where it is.
    contentRect->SetAnchors({0, 0}, {1, 0});
    contentRect->SetPivot({0.5f, 0});
    contentRect->SetSizeDelta({0, 0});
    contentRect->SetAnchoredPosition({0, 0});
    auto* layout = content->AddComponent<Engine::UI::VerticalLayoutGroup>();
    layout->spacing = 18;
    // The larger padding at the bottom lets the last row be scrolled clear of the banner's edge.
    layout->padding = {40, 40, 12, 40};
    layout->childAlignment = TextAnchor::UpperCenter;
    content->AddComponent<Engine::UI::ContentSizeFitter>()->verticalFit =
        Engine::UI::ContentSizeFitter::FitMode::PreferredSize;
    scroll->SetContent(contentRect);
    manager->songView = view;
    manager->songContent = contentRect;
    manager->songScroll = scroll;

    // My Songs' search bar, over the top of the list while that tab is open.
    GameObject* bar = MakeBox(browser->transform(), "SearchBar", {0.5f, 0}, {0, LIST_TOP},
                              {ROW_WIDTH, UI::Lobby::UISongsManager::SEARCH_BAR_HEIGHT - 14}, {0.5f, 0});
    // The image isn't a touch target; in this bar only the sort button reacts to a finger.
    AddPanel(bar, Color::Hex(0x2C2258), 28, 5)->raycastTarget = false;
    manager->searchText =
        AddText(MakeBox(bar->transform(), "Query", {0, 0}, {32, 34}, {640, 52}, {0, 0.5f}),
                UI::Lobby::UISongsManager::TEXT_SEARCH_HINT, 34, Palette::TextMain, TextAnchor::MiddleLeft);
    // The count starts empty and shares the left edge with the query line above it, at 32.
    manager->searchCount = AddText(MakeBox(bar->transform(), "Count", {0, 0}, {32, 74}, {640, 30}, {0, 0.5f}),
                                   "", 24, Palette::TextDim, TextAnchor::MiddleLeft, false);
    manager->btnSort =
        MakeButton(bar->transform(), "BtnSort", {1, 0}, {-170, 48}, {300, 76}, Palette::LaneUp);
    manager->sortText = MakeLabel(manager->btnSort->gameObject()->transform(), "Text", "By title", 28);
    manager->sortText->SetOutline(3);
    // The bar covers the first part of the list, so it is shown just for the tab that needs it.
    // Its height is SEARCH_BAR_HEIGHT less 14, which leaves a small gap before the first row when
    // the list makes room for it.
    bar->SetActive(false);
    manager->searchBar = bar;
    // Taken from the context at build time, so a context changed later has no effect on this
    // manager.
    manager->input = SceneContext::Current().input;

    manager->mashupView = BuildMashupPanel(browser->transform());
    // Rows are 198 apart, so a list 760 high touches at most five at once. Eight made in advance
    // cover the first screen with some to spare and avoid building them while the player scrolls.
    SimplePool::Preload(&rowTemplate, 8);
    return manager;
}

// A level row of the settings popup: icon, name and percentage over a slider with - and + steps.
UI::Lobby::VolumeControl* MakeVolumeRow(Engine::Transform* panel, const std::string& name,
                                        const std::string& caption, LobbyIcon::Kind kind, Color accent,
                                        float y) {
    // The row's upper half holds the icon, the name and the percentage; its lower half holds the
    // track between the two step buttons. Both halves are placed by offsets from the row's top
    // edge, so a change of the height needs new offsets.
    GameObject* row = MakeBox(panel, name, {0.5f, 0}, {0, y}, {760, 170});
    AddPanel(row, Color::Hex(0x2C2258), 28, 5)->raycastTarget = false;
    MakeIcon(row->transform(), "Icon", {0, 0}, {70, 52}, 72, kind, accent);
    AddText(MakeBox(row->transform(), "Label", {0, 0}, {124, 52}, {400, 70}, {0, 0.5f}), caption, 46,
            Palette::TextMain, TextAnchor::MiddleLeft)
        ->SetOutline(3);
    auto* value = AddText(MakeBox(row->transform(), "Value", {1, 0}, {-40, 52}, {200, 60}, {1, 0.5f}), "100%",
                          40, Palette::TextDim, TextAnchor::MiddleRight);
    value->SetOutline(3);
    auto* down =
        MakeButton(row->transform(), "BtnDown", {0, 0}, {70, 122}, {84, 68}, Palette::Panel, "-", 52);
    auto* up = MakeButton(row->transform(), "BtnUp", {1, 0}, {-70, 122}, {84, 68}, Palette::Panel, "+", 52);
    // The track takes the finger over its whole height; the bar inside is drawn thinner.
    constexpr float TRACK = 460;
    // The track runs from 150 to 610 in a row of 760. The knob reaches 30 beyond each end, to 120
    // and 640, and so stays clear of the step buttons, which end at 112 and begin at 648.
    GameObject* trackGo = MakeBox(row->transform(), "Track", {0.5f, 0}, {0, 122}, {TRACK, 76});
    AddImage(trackGo, Color::Clear());
    // Insets of 22 leave 32 of the 76, so a radius of 16 rounds the ends fully. The accent bar
    // lies 5 further in, and the groove shows round it as a border.
    GameObject* groove = MakeFill(trackGo->transform(), "Groove", 0, 22, 0, 22);
    AddImage(groove, Palette::Outline, Image::Shape::RoundedRectangle, 16)->raycastTarget = false;
    auto* fill = AddImage(MakeFill(groove->transform(), "Fill", 5, 5, 5, 5), accent,
                          Image::Shape::RoundedRectangle, 12);
    fill->raycastTarget = false;
    // A filled image is cut off at a share of its width, starting from the left, so a level is
    // shown without resizing the bar or squashing its round ends.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Engine::FillMethod::Horizontal;
    fill->fillOrigin = Image::OriginLeft;
    // The starting place is the far right end, in agreement with the "100%" text and the full bar.
    GameObject* knobGo = MakeBox(trackGo->transform(), "Knob", {0, 0.5f}, {TRACK, 0}, {60, 60});
    AddImage(knobGo, Palette::TextMain, Image::Shape::Ellipse, 0, 6)->raycastTarget = false;
    // The control sits on the track object, the one with the touch surface, and not on the row, so
    // a drag is measured against the track itself.
    auto* control = trackGo->AddComponent<UI::Lobby::VolumeControl>();
    control->fill = fill;
    control->knob = knobGo->rectTransform();
    // Equal to the track's width, so the knob's centre goes from 0 at silence to 460 at full
    // level. The two have to change together.
    control->knobTravel = TRACK;
    control->valueText = value;
    control->btnDown = down;
    control->btnUp = up;
    return control;
}

// A row with an icon, a name and an on/off switch; returns the switch and its picture.
Engine::UI::Button* MakeSwitchRow(Engine::Transform* panel, const std::string& name,
                                  const std::string& caption, LobbyIcon::Kind kind, Color accent, float y,
                                  LobbyIcon** picture) {
    // `picture` is written without a check, so the caller has to pass a valid address. `name` is
    // used twice: "Sound" gives a row "Sound" and a switch "BtnSound".
    GameObject* row = MakeBox(panel, name, {0.5f, 0}, {0, y}, {760, 130});
    AddPanel(row, Color::Hex(0x2C2258), 28, 5)->raycastTarget = false;
    MakeIcon(row->transform(), "Icon", {0, 0.5f}, {70, 0}, 80, kind, accent);
    AddText(MakeBox(row->transform(), "Label", {0, 0.5f}, {124, 0}, {340, 100}, {0, 0.5f}), caption, 46,
            Palette::TextMain, TextAnchor::MiddleLeft)
        ->SetOutline(3);
    GameObject* switchGo = MakeBox(row->transform(), "Btn" + name, {1, 0.5f}, {-130, 0}, {200, 110});
    // The switch picture is a LobbyIcon, so a transparent image under it serves as the button's
    // touch area. Only this box of 200 x 110 reacts, not the whole row.
    auto* switchHit = AddImage(switchGo, Color::Clear());
    auto* switchButton = switchGo->AddComponent<Engine::UI::Button>();
    switchButton->SetTargetGraphic(switchHit);
    *picture =
        AddIcon(MakeFill(switchGo->transform(), "Image"), LobbyIcon::Kind::SwitchOn, Palette::BarPlayer, 6);
    return switchButton;
}

// The popup is a canvas of its own, so hiding the lobby canvas doesn't hide it and its order can
// be above the singers.
UI::UISetting* BuildSettings(Engine::UI::Camera* lobbyCamera, const SceneContext& context) {
    GameObject* root = MakeCanvas("Settings", SETTINGS_SORTING);
    root->GetComponent<Engine::UI::Canvas>()->SetWorldCamera(lobbyCamera);
    // Unlike the decorative images, this one is left as a touch target, so a tap beside the panel
    // doesn't reach the lobby underneath.
    AddImage(MakeFill(root->transform(), "Dim"), Color(0, 0, 0, 0.6f));
    GameObject* panel = MakeBox(root->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {880, 1420});
    // The motion is on the panel and not on the root, so the dimmed background doesn't move with
    // it.
    panel->AddComponent<UI::Lobby::PopInMotion>();
    auto* panelImage = AddPanel(panel);
    panelImage->gradient = Engine::Fill::Kind::Vertical;
    panelImage->gradientColor = Color::Hex(0x1C1540);
    GameObject* header = MakeBox(panel->transform(), "Header", {0.5f, 0}, {0, 0}, {880, 150}, {0.5f, 0});
    AddPanel(header, Palette::LaneUp, 28, 6)->gradientColor = VIOLET_DARK;
    header->GetComponent<Image>()->gradient = Engine::Fill::Kind::Vertical;
    AddText(MakeFill(header->transform(), "Title"), "Settings", 68, Palette::TextMain)->SetOutline(5);

    // The component is on the root, which is the object that gets switched on and off; the parts
    // it points to are inside the panel.
    auto* setting = root->AddComponent<UI::UISetting>();
    auto* close = MakeButton(panel->transform(), "BtnClose", {1, 0}, {-12, 12}, {96, 96}, Palette::Hard);
    close->GetComponent<Image>()->shape = Image::Shape::Ellipse;
    MakeIcon(close->transform(), "Icon", {0.5f, 0.5f}, {0, 0}, 96, LobbyIcon::Kind::Close, Palette::Hard, 6);
    setting->btnClose = close;

    // The rows are placed by their centres with 20 between them: the volume rows cover 180 to 350
    // and 370 to 540, the switches 560 to 690 and 710 to 840. A new row means moving what is below
    // it.
    setting->musicVolume =
        MakeVolumeRow(panel->transform(), "Music", "Music", LobbyIcon::Kind::MusicNote, Palette::LaneUp, 265);
    setting->effectsVolume = MakeVolumeRow(panel->transform(), "Effects", "Effects", LobbyIcon::Kind::Speaker,
                                           Palette::LaneLeft, 455);
    // The helper returns the button and writes the picture through the last argument, so one call
    // fills both fields of the setting.
    setting->btnSound = MakeSwitchRow(panel->transform(), "Sound", "Sound", LobbyIcon::Kind::Speaker,
                                      Palette::Gold, 625, &setting->btnSoundImg);
    setting->btnVibration =
        MakeSwitchRow(panel->transform(), "Vibration", "Vibration", LobbyIcon::Kind::Vibrate,
                      Palette::LaneDown, 775, &setting->btnVibrationImg);

    auto* rate =
        MakeIconButton(panel->transform(), "BtnRateUs", {0.5f, 0}, {0, 960}, {560, 140}, Palette::Gold,
                       Palette::GoldShadow, LobbyIcon::Kind::Star, Palette::TextMain, "Rate Us", 56);
    setting->btnRateUs = rate;
    // Timing calibration and the keys for playing on a keyboard.
    setting->btnOffset = MakeButton(panel->transform(), "BtnOffset", {0.5f, 0}, {-190, 1120}, {340, 120},
                                    Palette::LaneUp, "Offset", 50);
    setting->btnKeys = MakeButton(panel->transform(), "BtnKeys", {0.5f, 0}, {190, 1120}, {340, 120},
                                  Palette::LaneDown, "Keys", 50);
    AddText(MakeBox(panel->transform(), "Hint", {0.5f, 0}, {0, 1245}, {760, 60}),
            "Enjoying Kestrel? Tell us!", 36, Palette::TextDim, TextAnchor::MiddleCenter, false);
    AddText(MakeBox(panel->transform(), "Version", {0.5f, 1}, {0, -40}, {760, 44}), "Kestrel 1.0", 30,
            Palette::TextDim.WithAlpha(0.7f), TextAnchor::MiddleCenter, false);
    // The two screens behind Offset and Keys are built together with the popup and stored in it.
    // Both take the input, and the key screen also takes the file for its bindings.
    setting->uiOffset = BuildCalibration(lobbyCamera, context.input);
    setting->uiKeys = BuildKeyBinding(lobbyCamera, context.input, context.keysFile);
    // Hidden last, when all fields are set, so the popup isn't seen at start-up.
    root->SetActive(false);
    return setting;
}

UI::Lobby::LobbyToast* BuildToast() {
    GameObject* root = MakeCanvas("LobbyToast", TOAST_SORTING);
    // The toast's canvas fills the screen at the highest order used here. With its raycaster on it
    // could catch touches meant for the screens below.
    root->GetComponent<Engine::UI::GraphicRaycaster>()->SetEnabled(false);
    GameObject* go = MakeFill(root->transform(), "Toast");
    // The drawing component is on a child and the controller on the root, which points to it. The
    // caller gets the controller.
    auto* toast = go->AddComponent<Engine::UI::Toast>();
    toast->fontSize = 48;
    auto* lobbyToast = root->AddComponent<UI::Lobby::LobbyToast>();
    lobbyToast->toast = toast;
    return lobbyToast;
}

}  // namespace

// Call it once the context is in place and the hub exists. The hub has to outlive these objects,
// since the lobby, the song browser and the practice setup keep its address as their navigator.
void BuildLobby(UI::UIController& hub, Engine::UI::Camera* lobbyCamera) {
    const SceneContext& context = SceneContext::Current();
    // The template is registered only if it can't be loaded by name, so building the lobby again
    // in the same process doesn't register it twice.
    if (!Engine::Resources::Load(std::string(UI::PopupRateGame::Attribute.Name)))
        UI::PopupRateGame::RegisterTemplate();

    GameObject* root = MakeCanvas("Lobby", LOBBY_SORTING);
    root->GetComponent<Engine::UI::Canvas>()->SetWorldCamera(lobbyCamera);
    auto* bg = AddImage(MakeFill(root->transform(), "Background"), Color::Hex(0x1A1238));
    bg->gradient = Engine::Fill::Kind::Vertical;
    bg->gradientColor = Palette::BackgroundDeep;
    bg->raycastTarget = false;

    // Home, song browser and banner strip are children of one canvas and are made in this order,
    // so the strip is drawn over the lower end of the others.
    UI::UILobby* lobby = BuildHome(root->transform(), hub, context.developmentControls);
    UI::Lobby::UISongsManager* songs = BuildSongBrowser(root->transform());
    // Banner strip: the advertisement banner sits over it.
    GameObject* banner =
        MakeBox(root->transform(), "BannerSpace", {0.5f, 1}, {0, 0}, {1080, 1920 - LIST_BOTTOM}, {0.5f, 1});
    // The strip is fixed to the bottom edge, so on a taller screen it stays there while the list
    // above it grows.
    AddImage(banner, Color::Hex(0x0E0A20))->raycastTarget = false;

    // Links go both ways: the hub reaches the screens, and they reach it through `navigator`. The
    // song browser also gets the lobby itself.
    hub.uiLobby = lobby;
    hub.uiSongManger = songs;
    lobby->navigator = &hub;
    songs->navigator = &hub;
    songs->lobby = lobby;
    hub.uiSetting = BuildSettings(lobbyCamera, context);
    // The setup screen is held through a Ref because the callback below can outlive it. It is used
    // right away without a test, so the builder has to return a valid screen.
    Engine::Ref<UI::UIPractice> practice(BuildPracticeSetup(lobbyCamera, SETTINGS_SORTING));
    practice->navigator = &hub;
    // The callback is a static member, shared by all rows, so rows made later from the template
    // need no wiring of their own. It captures the Ref by value and tests it on each call; once
    // the screen is destroyed, a tap on PRACTICE does nothing. Building the lobby again replaces
    // it.
    UI::Lobby::UISongItem::openPractice = [practice](const Database::SongData& song,
                                                     Database::Difficult diff) {
        if (practice) practice->Open(song, diff);
    };
    // Just the lobby canvas goes on this list. The settings popup and the toast are separate
    // canvases and aren't switched off through it.
    hub.disableWhenPlayGame.emplace_back(root);
    UI::Lobby::LobbyToast* toast = BuildToast();
    // One toast serves both the song list and the mashup panel, so a new message replaces the old
    // one instead of a second appearing over it.
    songs->toast = toast;
    if (songs->mashupView) songs->mashupView->toast = toast;
}

}  // namespace Kestrel::Scenes
