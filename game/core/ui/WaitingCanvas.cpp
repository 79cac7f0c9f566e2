/*
 * Shows one overlay at a time and hides it either on request or when its timeout routine runs out,
 * whichever comes first. Each Show() replaces the message and restarts the timeout. The template
 * builds the object tree and hands the label to the component.
 */
#include "game/core/ui/WaitingCanvas.h"

#include "engine/core/Template.h"
#include "game/core/Yielders.h"
#include "game/core/ui/UiFactory.h"

namespace Kestrel::UI {

using namespace Scenes::UiFactory;

// The overlay starts hidden until the first Show().
void WaitingCanvas::OnAwake() {
    if (isDestroy) return;
    Hide();
}

void WaitingCanvas::Show(const std::string& txt, std::function<void()> timeoutAction, float timeout) {
    isShow_ = true;
    // Ends the timeout of an earlier Show(); otherwise its shorter wait could hide the new message
    // too soon.
    StopCoroutine(timeOutDisposable);
    if (text) text->SetText(txt);
    gameObject()->SetActive(true);
    timeOutDisposable = StartCoroutine(TimeOut(std::move(timeoutAction), timeout));
}

// The action is taken by value because the routine lives on after Show() has returned.
Engine::Routine WaitingCanvas::TimeOut(std::function<void()> timeoutAction, float timeout) {
    co_await Engine::WaitForSecondsRealtime(timeout);
    Hide();
    if (timeoutAction) timeoutAction();
}

void WaitingCanvas::Hide() {
    if (!IsAlive()) return;
    isShow_ = false;
    StopCoroutine(timeOutDisposable);
    gameObject()->SetActive(false);
}

void WaitingCanvas::RegisterTemplate() {
    // Static because its address is registered below and has to stay valid after this function
    // returns.
    static const Engine::Template tpl("WaitingCanvas", [](Engine::Transform* parent) {
        auto* root = MakeCanvas("WaitingCanvas", 900, parent);
        AddImage(root, Engine::Color(0, 0, 0, 0.6f));  // the dim blocks every touch behind it
        auto* panel = MakeBox(root->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {620, 260});
        AddPanel(panel);
        auto* spinner = MakeBox(panel->transform(), "Dots", {0.5f, 0.5f}, {0, -40}, {200, 40});
        AddText(spinner, "• • •", 60, Palette::Gold);
        auto* label = MakeBox(panel->transform(), "Text", {0.5f, 0.5f}, {0, 50}, {560, 90});
        auto* waiting = root->AddComponent<WaitingCanvas>();
        waiting->text = AddText(label, "", 40, Palette::TextMain);
        return root;
    });
    Engine::Resources::Register(std::string(Attribute.Name), &tpl);
}

}  // namespace Kestrel::UI
