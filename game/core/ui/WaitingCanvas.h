#pragma once
// A blocking waiting overlay with a message and a timeout. The timeout runs on real time, so a
// paused game cannot leave the overlay up.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/util/Singleton.h"

namespace Engine::UI {
class Text;
}

namespace Kestrel::UI {

class WaitingCanvas final : public Singleton<WaitingCanvas> {
public:
    static constexpr SingletonAttribute Attribute{"Popup/WaitingCanvas", true};

    Engine::UI::Text* text = nullptr;
    bool isShow() const { return isShow_; }

    void Show(const std::string& txt, std::function<void()> timeoutAction, float timeout);
    void Hide();

    // Registers the template Instance() makes the overlay from.
    static void RegisterTemplate();

protected:
    void OnAwake() override;

private:
    Engine::Routine TimeOut(std::function<void()> timeoutAction, float timeout);
    bool isShow_ = false;
    Engine::CoroutineHandle timeOutDisposable;
};

}  // namespace Kestrel::UI
