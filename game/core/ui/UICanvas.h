#pragma once
// Base of every screen and popup: shown by activating its object, hidden by deactivating (or
// destroying) it, with one-shot callbacks for the next show and the next hide.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"

namespace Engine {
class RectTransform;
}

namespace Kestrel::UI {

class UICanvas : public Engine::Behaviour {
public:
    bool isDestroyWhenClosed = false;
    bool isAutoSetSortingLayer = true;

    virtual void Show(bool _isShown, bool isHideMain);
    virtual void OnBackPressed();
    bool IsShow() const { return isShow; }
    void SetActionOpen(std::function<void()> callback);
    void SetActionClose(std::function<void()> callback);
    Engine::RectTransform* rect();

    // Whether a screen other than `except` is shown and active: something stands in front of it.
    static bool AnyShownBesides(const UICanvas* except);

protected:
    // Runs once when the object is created.
    virtual void OnCreated() {}
    void Awake() override;

    bool isShow = false;

private:
    Engine::RectTransform* _rect = nullptr;
    std::vector<std::function<void()>> _actionOpen;  // used as stacks: last pushed runs first
    std::vector<std::function<void()>> _actionClose;
};

}  // namespace Kestrel::UI
