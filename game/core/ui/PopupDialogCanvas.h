#pragma once
// A one-line message box with a close button ("No Video!", "No Internet!").
#include <string>

#include "game/util/Singleton.h"

namespace Engine::UI {
class Text;
class Button;
}  // namespace Engine::UI

namespace Kestrel::UI {

class PopupDialogCanvas final : public Singleton<PopupDialogCanvas> {
public:
    static constexpr SingletonAttribute Attribute{"Popup/PopupDialogCanvas", true};

    Engine::UI::Text* text = nullptr;
    Engine::UI::Button* btnClose = nullptr;
    bool isShow() const { return isShow_; }

    void Show(const std::string& txt);
    void Hide();

    static void RegisterTemplate();

protected:
    void OnAwake() override;

private:
    bool isShow_ = false;
};

}  // namespace Kestrel::UI
