/*
 * Keeps a shared list of created screens and switches each between shown and hidden. Awake enters
 * a screen in the list, Show flips its flag and object state, and AnyShownBesides reads both back.
 */
#include "game/core/ui/UICanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Kestrel::UI {

namespace {
// Every screen made, for AnyShownBesides; the handles read null once a screen is gone.
std::vector<Engine::Ref<UICanvas>>& Screens() {
    static std::vector<Engine::Ref<UICanvas>> screens;
    return screens;
}
}  // namespace

void UICanvas::Awake() {
    auto& screens = Screens();
    // Dropping dead handles here keeps the list from growing as screens are destroyed and remade.
    std::erase_if(screens, [](const Engine::Ref<UICanvas>& s) { return !s; });
    screens.emplace_back(this);
    OnCreated();
}

bool UICanvas::AnyShownBesides(const UICanvas* except) {
    for (const Engine::Ref<UICanvas>& screen : Screens()) {
        const UICanvas* s = screen.Get();
        // The flag alone is not enough: a screen under an inactive parent keeps isShow set.
        if (s && s != except && s->isShow && s->gameObject()->activeInHierarchy()) return true;
    }
    return false;
}

void UICanvas::Show(bool _isShown, bool /*isHideMain*/) {
    // A repeated request runs no callback, so waiting ones stay for the next real change.
    if (_isShown == isShow) {
        if (isShow && isAutoSetSortingLayer) transform()->SetAsLastSibling();
        return;
    }
    isShow = _isShown;
    if (!isShow) {
        if (!_actionClose.empty()) {
            // Taken off the stack before the call, so the callback may push another without
            // disturbing itself.
            auto callback = std::move(_actionClose.back());
            _actionClose.pop_back();
            callback();
        }
        if (isDestroyWhenClosed) {
            Engine::Object::Destroy(gameObject());
        } else {
            gameObject()->SetActive(false);
        }
        return;
    }
    if (isAutoSetSortingLayer) transform()->SetAsLastSibling();
    gameObject()->SetActive(true);
    // One callback runs per show: after pushing A then B, this show runs B and the next A.
    if (!_actionOpen.empty()) {
        auto callback = std::move(_actionOpen.back());
        _actionOpen.pop_back();
        callback();
    }
}

void UICanvas::OnBackPressed() {
    Show(false, true);
}

void UICanvas::SetActionOpen(std::function<void()> callback) {
    // Empty functions are dropped because calling one would throw.
    if (callback) _actionOpen.push_back(std::move(callback));
}

void UICanvas::SetActionClose(std::function<void()> callback) {
    if (callback) _actionClose.push_back(std::move(callback));
}

Engine::RectTransform* UICanvas::rect() {
    if (!_rect) _rect = gameObject()->rectTransform();
    return _rect;
}

}  // namespace Kestrel::UI
