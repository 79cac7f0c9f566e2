#pragma once
// A horizontal scroll view that settles on whole pages: the pages are the active children of the
// content, each centred in the viewport when current. Releasing a drag goes to the nearest page,
// or one page on when the drag was a flick or went far enough. The current page follows the finger
// during a drag; OnPageChanged reports every change, whatever caused it.
#include "engine/core/Event.h"
#include "engine/ui/ScrollRect.h"

namespace Engine::UI {

class PageView final : public ScrollRect {
public:
    PageView();

    Event<int> OnPageChanged;

    float snapSpeed = 14;  // 1/s: the settling closes this share of the distance per second, exponentially
    float flickVelocity = 500;   // canvas units per second at release that turn the page
    float turnFraction = 0.15f;  // share of a page dragged that turns it

    int currentPage() const { return current_; }
    int pageCount() const;
    void NextPage() { GoToPage(current_ + 1); }
    void PreviousPage() { GoToPage(current_ - 1); }
    // Clamped to the pages there are; `immediate` jumps instead of gliding.
    void GoToPage(int page, bool immediate = false);
    bool isSettling() const { return snapping_; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void LateUpdate() override;
    bool SettlesItself() const override { return true; }

private:
    // Content x that centres page `page` in the viewport.
    float TargetX(int page);
    int NearestPage();
    void SetCurrent(int page);

    int current_ = 0;
    int target_ = 0;
    int dragStartPage_ = 0;
    bool snapping_ = false;
};

}  // namespace Engine::UI
