/*
 * Builds two popups in code, one for timing calibration and one for rebinding lane keys, and
 * returns the screen component of each. Both builders start from the same popup frame, attach
 * their screen to its root, and then hand that screen pointers to the controls they create. No
 * click handler is attached here: the buttons, texts and images are only stored in the screen's
 * fields, so a control that isn't assigned is out of the screen's reach. Positions are fixed pixel
 * offsets measured down from the panel's top, so moving one row means checking its neighbours.
 * Each root is deactivated last, once its screen is filled in.
 */
#include "game/flow/SettingsScreensBuilder.h"

#include <array>
#include <string>

#include "engine/audio/AudioSource.h"
#include "game/core/ui/UiFactory.h"
#include "game/gameplay/LaneArrowGraphic.h"
#include "game/gameplay/LaneButtonGraphic.h"
#include "game/lobby/CalibrationTapPad.h"
#include "game/lobby/LobbyIcon.h"
#include "game/lobby/PopInMotion.h"
#include "game/lobby/UICalibration.h"
#include "game/lobby/UIKeyBinding.h"

namespace Kestrel::Scenes {

using namespace UiFactory;
using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Engine::UI::Image;
using Engine::UI::TextAnchor;

namespace {

// Above the settings popup they are opened from.
constexpr int SCREEN_SORTING = 520;
// Second colour of the header's vertical gradient; the first is the panel colour passed to
// AddPanel.
const Color HEADER_DARK = Color::Hex(0x6B3FE0);
// ROW is the plate behind a setting's controls and SLOT the buttons on that plate, shared by both
// popups.
const Color ROW = Color::Hex(0x2C2258);
const Color SLOT = Color::Hex(0x3A2F72);

// Plain pointers into the new canvas's tree, with no ownership. The builders put their screen on
// root, lay their content out under panel and store close in the screen.
struct PopupFrame {
    GameObject* root;
    GameObject* panel;
    Engine::UI::Button* close;
};

// The look of every settings popup: a dim, a rounded panel that pops in, a violet header with
// the title, and the round close button at its top right.
PopupFrame MakePopupFrame(const std::string& name, const std::string& title, Vector2 panelSize,
                          Engine::UI::Camera* camera) {
    // The canvas is the popup's root, so activating or deactivating this one object shows or hides
    // the dim and the panel together.
    GameObject* root = MakeCanvas(name, SCREEN_SORTING);
    root->GetComponent<Engine::UI::Canvas>()->SetWorldCamera(camera);
    AddImage(MakeFill(root->transform(), "Dim"), Color(0, 0, 0, 0.6f));
    GameObject* panel = MakeBox(root->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, panelSize);
    // The motion sits on the panel and not on the root, which leaves the full-screen dim out of
    // it.
    panel->AddComponent<UI::Lobby::PopInMotion>();
    auto* panelImage = AddPanel(panel);
    panelImage->gradient = Engine::Fill::Kind::Vertical;
    panelImage->gradientColor = Color::Hex(0x1C1540);
    GameObject* header =
        MakeBox(panel->transform(), "Header", {0.5f, 0}, {0, 0}, {panelSize.x, 150}, {0.5f, 0});
    auto* headerImage = AddPanel(header, Palette::LaneUp, 28, 6);
    headerImage->gradient = Engine::Fill::Kind::Vertical;
    headerImage->gradientColor = HEADER_DARK;
    AddText(MakeFill(header->transform(), "Title"), title, 68, Palette::TextMain)->SetOutline(5);
    // The offset places the button's centre 12 px in from the corner and 12 px down. At 96 px
    // across it therefore sticks out 36 px past the panel's top and right edges.
    auto* close = MakeButton(panel->transform(), "BtnClose", {1, 0}, {-12, 12}, {96, 96}, Palette::Hard);
    close->GetComponent<Image>()->shape = Image::Shape::Ellipse;
    auto* icon = MakeBox(close->transform(), "Icon", {0.5f, 0.5f}, {0, 0}, {96, 96})
                     ->AddComponent<UI::Lobby::LobbyIcon>();
    icon->kind = UI::Lobby::LobbyIcon::Kind::Close;
    icon->color = Palette::Hard;
    icon->outlineWidth = 6;
    return {root, panel, close};
}

// "Audio offset  +40 ms" over a row of -10 -1 +1 +10, Reset and Test.
struct OffsetRow {
    Engine::UI::Text* value;
    std::array<Engine::UI::Button*, 4> adjust;
    Engine::UI::Button* reset;
    Engine::UI::Button* test;
};
// Builds one 840 by 200 row and returns the controls its screen has to drive. `top` is the row's
// upper edge, because the pivot is at the top, so two rows must start at least 200 apart: the
// calibration's 770 and 995 leave a gap of 25.
OffsetRow MakeOffsetRow(Engine::Transform* panel, const std::string& name, const std::string& caption,
                        float top) {
    GameObject* row = MakeBox(panel, name, {0.5f, 0}, {0, top}, {840, 200}, {0.5f, 0});
    AddPanel(row, ROW, 28, 5)->raycastTarget = false;
    AddText(MakeBox(row->transform(), "Label", {0, 0}, {40, 20}, {460, 70}, {0, 0}), caption, 46,
            Palette::TextMain, TextAnchor::MiddleLeft)
        ->SetOutline(3);
    OffsetRow out{};
    // Anchor and pivot are both on the right, so the number keeps its right edge 40 px inside the
    // row whatever its length.
    out.value = AddText(MakeBox(row->transform(), "Value", {1, 0}, {-40, 20}, {300, 70}, {1, 0}), "0 ms", 50,
                        Palette::Gold, TextAnchor::MiddleRight);
    out.value->SetOutline(3);
    // This order is also the order of `adjust`: index 0 is -10 and index 3 is +10. Only the button
    // pointers are returned, not the amounts, so code that handles the presses has to follow the
    // same order.
    const char* captions[] = {"-10", "-1", "+1", "+10"};
    constexpr float W = 120, GAP = 12, LEFT = 24;  // a finger-wide step from one button to the next
    for (size_t i = 0; i < 4; ++i)
        out.adjust[i] =
            MakeButton(row->transform(), std::string("Btn") + captions[i], {0, 0},
                       {LEFT + W / 2 + float(i) * (W + GAP), 140}, {W, 90}, SLOT, captions[i], 40);
    // Reset takes the fifth step of the same grid. The centres run 84, 216, 348, 480 and then 612,
    // so Reset ends at 672.
    out.reset = MakeButton(row->transform(), "BtnReset", {0, 0}, {LEFT + W / 2 + 4 * (W + GAP), 140}, {W, 90},
                           Palette::LaneLeft, "Reset", 32);
    // Placed from the right edge instead: half its 136 px width plus a 24 px margin. In the 840 px
    // row it spans 680 to 816, which leaves 8 px after Reset.
    out.test = MakeButton(row->transform(), "BtnTest", {1, 0}, {-24 - 68, 140}, {136, 90}, Palette::LaneDown,
                          "Test", 40);
    return out;
}

}  // namespace

// Fills the panel from the top down: step and hint texts, the tap pad, the two offset rows and the
// hit-error switch. `input` is stored as given, without a null check.
UI::UICalibration* BuildCalibration(Engine::UI::Camera* lobbyCamera, Engine::Input* input) {
    PopupFrame frame = MakePopupFrame("Offset", "Offset", {920, 1460}, lobbyCamera);
    auto* screen = frame.root->AddComponent<UI::UICalibration>();
    screen->btnClose = frame.close;
    screen->input = input;
    // The beat has a source of its own on the popup's root.
    screen->beatSource = frame.root->AddComponent<Engine::AudioSource>();
    Engine::Transform* panel = frame.panel->transform();
    screen->txtStep = AddText(MakeBox(panel, "Step", {0.5f, 0}, {0, 215}, {820, 70}), "", 54, Palette::Gold);
    screen->txtStep->SetOutline(4);
    screen->txtHint = AddText(MakeBox(panel, "Hint", {0.5f, 0}, {0, 280}, {840, 56}), "", 36,
                              Palette::TextDim, TextAnchor::MiddleCenter, false);

    // Where taps land (a lane key counts too), with the count and step two's button line.
    GameObject* pad = MakeBox(panel, "TapPad", {0.5f, 0}, {0, 330}, {840, 400}, {0.5f, 0});
    AddPanel(pad, Color::Hex(0x1A1440), 28, 5);
    screen->tapPad = pad->AddComponent<UI::CalibrationTapPad>();
    screen->txtCount = AddText(MakeBox(pad->transform(), "Count", {0.5f, 0}, {0, 60}, {400, 80}), "", 56);
    screen->txtCount->SetOutline(4);
    AddText(MakeBox(pad->transform(), "TapHere", {0.5f, 1}, {0, -28}, {600, 50}), "Tap here", 34,
            Palette::TextDim.WithAlpha(0.6f), TextAnchor::MiddleCenter, false);
    // Holds the line, the button and the note under one object, stored as flashLine, so that the
    // whole group can be shown or hidden at once.
    GameObject* line = MakeBox(pad->transform(), "ButtonLine", {0.5f, 0}, {0, 235}, {840, 200});
    AddImage(MakeBox(line->transform(), "Line", {0.5f, 0.5f}, {0, 0}, {760, 6}),
             Palette::TextDim.WithAlpha(0.35f))
        ->raycastTarget = false;
    GameObject* button = MakeBox(line->transform(), "Button", {0.5f, 0.5f}, {0, 0}, {180, 180});
    screen->flashButton = button->AddComponent<LaneButtonGraphic>();
    // The button and the note below use the same lane, so their graphics match.
    screen->flashButton->lane = 2;
    // Keeps this graphic from taking a tap meant for the pad beneath it.
    screen->flashButton->raycastTarget = false;
    GameObject* note = MakeBox(line->transform(), "Note", {0.5f, 0.5f}, {0, 0}, {150, 150});
    screen->flashNote = note->AddComponent<LaneArrowGraphic>();
    screen->flashNote->lane = 2;
    // The note has its own active state, so it stays hidden when the popup opens until something
    // activates it.
    note->SetActive(false);
    screen->flashLine = line;

    const OffsetRow audio = MakeOffsetRow(panel, "Audio", "Audio offset", 770);
    screen->txtAudioOffset = audio.value;
    screen->btnAudioAdjust = audio.adjust;
    screen->btnAudioReset = audio.reset;
    screen->btnAudioTest = audio.test;
    const OffsetRow visual = MakeOffsetRow(panel, "Visual", "Visual offset", 995);
    screen->txtVisualOffset = visual.value;
    screen->btnVisualAdjust = visual.adjust;
    screen->btnVisualReset = visual.reset;
    screen->btnVisualTest = visual.test;

    // The visual row ends at 995 + 200 = 1195, so this one starts 25 px lower. It ends at 1370,
    // inside the 1460 px panel.
    GameObject* barRow = MakeBox(panel, "HitErrorBar", {0.5f, 0}, {0, 1220}, {840, 150}, {0.5f, 0});
    AddPanel(barRow, ROW, 28, 5)->raycastTarget = false;
    AddText(MakeBox(barRow->transform(), "Label", {0, 0.5f}, {40, 0}, {500, 90}, {0, 0.5f}), "Hit-error bar",
            46, Palette::TextMain, TextAnchor::MiddleLeft)
        ->SetOutline(3);
    GameObject* switchGo = MakeBox(barRow->transform(), "BtnHitErrorBar", {1, 0.5f}, {-130, 0}, {200, 110});
    // A transparent image gives the button its 200 by 110 target graphic, while the visible switch
    // is a separate child icon.
    auto* switchHit = AddImage(switchGo, Color::Clear());
    screen->btnHitErrorBar = switchGo->AddComponent<Engine::UI::Button>();
    screen->btnHitErrorBar->SetTargetGraphic(switchHit);
    auto* look = MakeFill(switchGo->transform(), "Image")->AddComponent<UI::Lobby::LobbyIcon>();
    look->kind = UI::Lobby::LobbyIcon::Kind::SwitchOn;
    look->color = Palette::BarPlayer;
    look->outlineWidth = 6;
    // The screen gets the icon, not the clear image, since the icon's kind is what shows the
    // switch as on.
    screen->imgHitErrorBar = look;
    frame.root->SetActive(false);
    return screen;
}

// Builds one row per lane with a button for each key slot, then the notice, the defaults button
// and the Escape hint beneath them.
UI::UIKeyBinding* BuildKeyBinding(Engine::UI::Camera* lobbyCamera, Engine::Input* input,
                                  const std::filesystem::path& keysFile) {
    constexpr float ROW_TOP = 200, ROW_HEIGHT = 150, ROW_GAP = 20;
    PopupFrame frame = MakePopupFrame("Keys", "Keys", {900, 1240}, lobbyCamera);
    auto* screen = frame.root->AddComponent<UI::UIKeyBinding>();
    screen->btnClose = frame.close;
    screen->input = input;
    screen->keysFile = keysFile;
    Engine::Transform* panel = frame.panel->transform();
    for (int lane = 0; lane < UI::UIKeyBinding::LANES; ++lane) {
        // The box is placed by its centre, hence the added half height. Lane 0 lands at 200 + 75 =
        // 275 and each further lane 170 lower.
        const float y = ROW_TOP + lane * (ROW_HEIGHT + ROW_GAP) + ROW_HEIGHT / 2;
        GameObject* row = MakeBox(panel, std::string("Lane") + UI::UIKeyBinding::LANE_NAMES[lane], {0.5f, 0},
                                  {0, y}, {800, ROW_HEIGHT});
        AddPanel(row, ROW, 28, 5)->raycastTarget = false;
        auto* arrow = MakeBox(row->transform(), "Arrow", {0, 0.5f}, {80, 0}, {104, 104})
                          ->AddComponent<LaneArrowGraphic>();
        arrow->lane = lane;
        AddText(MakeBox(row->transform(), "Name", {0, 0.5f}, {150, 0}, {200, 100}, {0, 0.5f}),
                UI::UIKeyBinding::LANE_NAMES[lane], 48, Palette::TextMain, TextAnchor::MiddleLeft)
            ->SetOutline(3);
        for (int slot = 0; slot < UI::UIKeyBinding::SLOTS; ++slot) {
            // Offsets run from the row's right edge: slot 0 is centred at -350 and slot 1 at -120.
            // With 210 px buttons that leaves 20 px between them.
            auto* button = MakeButton(row->transform(), "Key" + std::to_string(slot + 1), {1, 0.5f},
                                      {-350.0f + slot * 230.0f, 0}, {210, 110}, SLOT);
            auto* caption = MakeLabel(button->transform(), "Text", "", 40);
            caption->SetOutline(3);
            // Keeps a long key name on one line.
            caption->SetWrap(false);
            // The three tables share the same [lane][slot] index, so a button, its caption and its
            // background can be found together.
            screen->btnSlots[size_t(lane)][size_t(slot)] = button;
            screen->txtSlots[size_t(lane)][size_t(slot)] = caption;
            screen->imgSlots[size_t(lane)][size_t(slot)] = button->GetComponent<Image>();
        }
    }
    // Four rows of 170 px below 200 give 880. The notice is then centred at 930 and the defaults
    // button at 1070, ending at 1135 of the panel's 1240. The 4 is written out, so it has to agree
    // with the number of lanes.
    const float below = ROW_TOP + 4 * (ROW_HEIGHT + ROW_GAP);
    screen->txtNotice = AddText(MakeBox(panel, "Notice", {0.5f, 0}, {0, below + 50}, {820, 100}), "", 40,
                                Palette::Gold, TextAnchor::MiddleCenter, false);
    screen->txtNotice->SetOutline(2);
    screen->btnDefaults = MakeButton(panel, "BtnDefaults", {0.5f, 0}, {0, below + 190}, {520, 130},
                                     Palette::LaneDown, "Default keys", 50);
    AddText(MakeBox(panel, "Esc", {0.5f, 1}, {0, -50}, {820, 50}), "Escape stops listening", 32,
            Palette::TextDim.WithAlpha(0.8f), TextAnchor::MiddleCenter, false);
    frame.root->SetActive(false);
    return screen;
}

}  // namespace Kestrel::Scenes
