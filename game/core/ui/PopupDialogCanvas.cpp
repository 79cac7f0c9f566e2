/*
 * Shows and hides a message box by switching its whole object on and off, keeping isShow_ in step,
 * and registers the template that builds it. The close button leads to Hide, which also plays the
 * button sound.
 */
#include "game/core/ui/PopupDialogCanvas.h"

#include "engine/core/Template.h"
#include "game/core/SoundManager.h"
#include "game/core/ui/UiFactory.h"

namespace Kestrel::UI {

using namespace Scenes::UiFactory;

void PopupDialogCanvas::OnAwake() {
    if (isDestroy) return;
    if (btnClose) btnClose->onClick.Subscribe([this] { Hide(); });
    Hide();
}

void PopupDialogCanvas::Show(const std::string& txt) {
    isShow_ = true;
    if (text) text->SetText(txt);
    gameObject()->SetActive(true);
}

void PopupDialogCanvas::Hide() {
    // The steps below reach into the game object, so nothing is done once this one is no longer
    // alive.
    if (!IsAlive()) return;
    gameObject()->SetActive(false);
    isShow_ = false;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

void PopupDialogCanvas::RegisterTemplate() {
    // Static because the registry receives its address, which must stay valid after this function
    // returns.
    static const Engine::Template tpl("PopupDialogCanvas", [](Engine::Transform* parent) {
        auto* root = MakeCanvas("PopupDialogCanvas", 950, parent);
        AddImage(root, Engine::Color(0, 0, 0, 0.6f));
        auto* panel = MakeBox(root->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {760, 420});
        AddPanel(panel);
        auto* label = MakeBox(panel->transform(), "Text", {0.5f, 0.5f}, {0, -60}, {680, 150});
        // Sits on the root, so hiding the dialog takes the dim, panel and button with it.
        auto* dialog = root->AddComponent<PopupDialogCanvas>();
        dialog->text = AddText(label, "", 58, Palette::TextMain);
        dialog->text->SetOutline(3);
        dialog->btnClose = MakeButton(panel->transform(), "BtnClose", {0.5f, 1.0f}, {0, -90}, {320, 110},
                                      Palette::LaneDown, "OK", 50);
        return root;
    });
    Engine::Resources::Register(std::string(Attribute.Name), &tpl);
}

}  // namespace Kestrel::UI
