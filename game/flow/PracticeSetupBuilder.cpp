/*
 * Builds the practice setup panel and returns its UIPractice component with the buttons, texts and
 * switch pictures stored in its fields. Small helpers make the repeated rows: MakeRow lays the
 * backing strip, and MakeStepper and MakeSwitch put controls on it and hand them back for wiring.
 * Texts that depend on the song or the settings are created empty, and no click handlers are
 * attached here. The vertical layout uses fixed offsets from the panel's top, so changing one
 * row's height means moving the rows below it.
 */
#include "game/flow/PracticeSetupBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ui/UiFactory.h"
#include "game/lobby/LobbyIcon.h"
#include "game/lobby/PopInMotion.h"
#include "game/lobby/UIPractice.h"

namespace Kestrel::Scenes {

using namespace UiFactory;
using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Engine::UI::Image;
using Engine::UI::TextAnchor;
using UI::Lobby::LobbyIcon;

namespace {

// Rows are centred in the panel, so a 780 wide row in a 900 wide panel leaves a margin of 60 on
// each side.
constexpr float PANEL_WIDTH = 900, PANEL_HEIGHT = 1360;
constexpr float ROW_WIDTH = 780;
const Color ROW_COLOR = Color::Hex(0x2C2258);
const Color STEP_COLOR = Color::Hex(0x3A2F6E);

LobbyIcon* MakeIcon(Engine::Transform* parent, const std::string& name, Vector2 position, float size,
                    LobbyIcon::Kind kind, Color color) {
    auto* icon = MakeBox(parent, name, {0.5f, 0.5f}, position, {size, size})->AddComponent<LobbyIcon>();
    icon->kind = kind;
    icon->color = color;
    icon->outlineWidth = 4;
    return icon;
}

// The y value is the distance from the panel's top down to the row's centre. A stepper at 390 with
// height 220 covers 280 to 500, and the next one at 640 covers 530 to 750, which leaves a gap of
// 30.
GameObject* MakeRow(Engine::Transform* panel, const std::string& name, float y, float height) {
    GameObject* row = MakeBox(panel, name, {0.5f, 0}, {0, y}, {ROW_WIDTH, height});
    // The strip is only a backing, so it is taken out of hit testing and leaves touches to the
    // controls on it.
    AddPanel(row, ROW_COLOR, 28, 5)->raycastTarget = false;
    return row;
}

// A caption over a value with a round step button on each side.
struct Stepper {
    // These pointers only refer to components owned by their game objects. MakeStepper fills all
    // four before it returns.
    Engine::UI::Button* less = nullptr;
    Engine::UI::Button* more = nullptr;
    Engine::UI::Text* value = nullptr;
    Engine::UI::Text* detail = nullptr;
};
// Each button shows either an icon or a text. Passing Kind::None for a side selects its text,
// otherwise the text is ignored, which is why callers with icons pass empty strings.
Stepper MakeStepper(Engine::Transform* panel, const std::string& name, const std::string& caption, float y,
                    LobbyIcon::Kind lessIcon, LobbyIcon::Kind moreIcon, const std::string& lessText,
                    const std::string& moreText) {
    Stepper s;
    GameObject* row = MakeRow(panel, name, y, 220);
    AddText(MakeBox(row->transform(), "Caption", {0.5f, 0}, {0, 36}, {ROW_WIDTH - 40, 50}), caption, 36,
            Palette::TextDim, TextAnchor::MiddleCenter, false);
    s.value = AddText(MakeBox(row->transform(), "Value", {0.5f, 0}, {0, 104}, {ROW_WIDTH - 260, 70}), "", 50,
                      Palette::TextMain);
    s.value->SetOutline(3);
    // The value must stay on one line. It covers 69 to 139 in the row and the detail line starts
    // at 148, so a wrapped second line would run into it.
    s.value->SetWrap(false);
    s.detail = AddText(MakeBox(row->transform(), "Detail", {0.5f, 0}, {0, 170}, {ROW_WIDTH - 260, 44}), "",
                       32, Palette::TextDim, TextAnchor::MiddleCenter, false);
    // Side 0 is the left button and side 1 the right. Each is anchored to its own edge and set 80
    // inwards, so the pair stays mirrored if the row width changes. The offset of 16 lowers them
    // from the row's middle at 110 to 126, between the value and the detail line.
    for (int side = 0; side < 2; ++side) {
        auto* button =
            MakeButton(row->transform(), side == 0 ? "BtnLess" : "BtnMore", {side == 0 ? 0.0f : 1.0f, 0.5f},
                       {side == 0 ? 80.0f : -80.0f, 16}, {112, 112}, STEP_COLOR);
        auto* image = button->GetComponent<Image>();
        // The button is 112 by 112, so the ellipse comes out as a circle. Unequal sides would make
        // it an oval.
        image->shape = Image::Shape::Ellipse;
        image->outlineWidth = 5;
        const LobbyIcon::Kind kind = side == 0 ? lessIcon : moreIcon;
        const std::string& text = side == 0 ? lessText : moreText;
        if (kind != LobbyIcon::Kind::None)
            MakeIcon(button->transform(), "Icon", {0, 0}, 70, kind, Palette::TextMain);
        else
            AddText(MakeFill(button->transform(), "Text"), text, 70, Palette::TextMain)->SetOutline(3);
        (side == 0 ? s.less : s.more) = button;
    }
    return s;
}

// Returns the button and hands the switch's icon back through picture, which is written
// unconditionally and so must not be null.
Engine::UI::Button* MakeSwitch(Engine::Transform* panel, const std::string& name, const std::string& caption,
                               float y, LobbyIcon** picture) {
    GameObject* row = MakeRow(panel, name, y, 130);
    // The pivot on the left edge makes 40 the label's left margin. The label then ends at 520, and
    // the switch, centred at 650 and 200 wide, begins at 550.
    AddText(MakeBox(row->transform(), "Label", {0, 0.5f}, {40, 0}, {480, 100}, {0, 0.5f}), caption, 42,
            Palette::TextMain, TextAnchor::MiddleLeft)
        ->SetOutline(3);
    GameObject* switchGo = MakeBox(row->transform(), "Btn" + name, {1, 0.5f}, {-130, 0}, {200, 110});
    // The clear image draws nothing but gives the button its 200 by 110 target area. The visible
    // switch is the separate icon below.
    auto* hit = AddImage(switchGo, Color::Clear());
    auto* button = switchGo->AddComponent<Engine::UI::Button>();
    button->SetTargetGraphic(hit);
    auto* icon = MakeFill(switchGo->transform(), "Image")->AddComponent<LobbyIcon>();
    // Off is only the starting picture. Code that shows the real setting has to change the icon's
    // kind.
    icon->kind = LobbyIcon::Kind::SwitchOff;
    icon->outlineWidth = 6;
    *picture = icon;
    return button;
}

}  // namespace

UI::UIPractice* BuildPracticeSetup(Engine::UI::Camera* lobbyCamera, int sortingOrder) {
    GameObject* root = MakeCanvas("Practice", sortingOrder);
    root->GetComponent<Engine::UI::Canvas>()->SetWorldCamera(lobbyCamera);
    AddImage(MakeFill(root->transform(), "Dim"), Color(0, 0, 0, 0.6f));
    GameObject* panel =
        MakeBox(root->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {PANEL_WIDTH, PANEL_HEIGHT});
    // The motion is attached to the panel and not to the root, so the dim layer behind has none of
    // its own.
    panel->AddComponent<UI::Lobby::PopInMotion>();
    auto* panelImage = AddPanel(panel);
    panelImage->gradient = Engine::Fill::Kind::Vertical;
    panelImage->gradientColor = Color::Hex(0x1C1540);
    // With anchor and pivot both at the top, the header sits flush with the panel's upper edge and
    // takes up its first 150 units.
    GameObject* header =
        MakeBox(panel->transform(), "Header", {0.5f, 0}, {0, 0}, {PANEL_WIDTH, 150}, {0.5f, 0});
    auto* headerImage = AddPanel(header, Palette::LaneDown, 28, 6);
    headerImage->gradient = Engine::Fill::Kind::Vertical;
    headerImage->gradientColor = Color::Hex(0x159983);
    AddText(MakeFill(header->transform(), "Title"), std::string(UI::UIPractice::TITLE), 68, Palette::TextMain)
        ->SetOutline(5);

    auto* practice = root->AddComponent<UI::UIPractice>();
    // The button's centre lies 12 inside the top right corner, so with a half width of 48 it
    // sticks out 36 beyond the panel on both sides.
    auto* close = MakeButton(panel->transform(), "BtnClose", {1, 0}, {-12, 12}, {96, 96}, Palette::Hard);
    close->GetComponent<Image>()->shape = Image::Shape::Ellipse;
    MakeIcon(close->transform(), "Icon", {0, 0}, 96, LobbyIcon::Kind::Close, Palette::Hard);
    practice->btnClose = close;

    // The song name covers 180 to 250, between the header's end at 150 and the first stepper's
    // start at 280. Without wrapping, a long title cannot grow down into that row.
    practice->textSong = AddText(MakeBox(panel->transform(), "Song", {0.5f, 0}, {0, 215}, {ROW_WIDTH, 70}),
                                 "", 48, Palette::TextMain);
    practice->textSong->SetOutline(3);
    practice->textSong->SetWrap(false);

    const Stepper section = MakeStepper(panel->transform(), "Section", "Start from", 390,
                                        LobbyIcon::Kind::ChevronLeft, LobbyIcon::Kind::ChevronRight, "", "");
    practice->btnPrevSection = section.less;
    practice->btnNextSection = section.more;
    practice->textSection = section.value;
    practice->textSectionSpan = section.detail;
    // Kind::None on both sides selects the text signs. The first is the true minus character, not
    // a hyphen, so the font needs a glyph for it.
    const Stepper rate = MakeStepper(panel->transform(), "Rate", "Playback rate (pitch kept)", 640,
                                     LobbyIcon::Kind::None, LobbyIcon::Kind::None, "−", "+");
    practice->btnSlower = rate.less;
    practice->btnFaster = rate.more;
    practice->textRate = rate.value;
    practice->textRateRange = rate.detail;
    practice->btnMissesLose =
        MakeSwitch(panel->transform(), "MissesLose", "Misses can lose", 845, &practice->imgMissesLose);
    practice->btnLoop = MakeSwitch(panel->transform(), "Loop", "Loop the section", 995, &practice->imgLoop);

    practice->btnStart = MakeButton(panel->transform(), "BtnStart", {0.5f, 0}, {0, 1160}, {520, 130},
                                    Palette::BarPlayer, "START", 56);
    practice->btnStart->GetComponent<Image>()->gradient = Engine::Fill::Kind::Vertical;
    practice->btnStart->GetComponent<Image>()->gradientColor = Color::Hex(0x2FA352);
    // Anchored to the panel's bottom edge, unlike the rows above. Its centre is at 1360 - 40 =
    // 1320, so it starts at 1298, below the start button's end at 1225.
    practice->textLastRun =
        AddText(MakeBox(panel->transform(), "LastRun", {0.5f, 1}, {0, -40}, {ROW_WIDTH, 44}), "", 30,
                Palette::TextDim, TextAnchor::MiddleCenter, false);
    practice->textLastRun->SetWrap(false);
    // Hidden only once everything is wired. The caller gets a component on an inactive object and
    // must activate its root to show the panel.
    root->SetActive(false);
    return practice;
}

}  // namespace Kestrel::Scenes
