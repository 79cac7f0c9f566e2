#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Time.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/PageView.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace Engine::UI::Testing {
namespace {

// A 600-tall viewport over a 2000-tall list anchored at its top: y runs from 0 (top) to -1400 (bottom).
class ScrollTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* view = Box("View", root, {0, 200, 1080, 600});
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        content = GameObject::CreateUI("Content", view->transform())->rectTransform();
        content->Place({0.5f, 0}, {0.5f, 0}, {0, 0}, {1080, 2000});
        scroll->SetContent(content);
    }
    float y() const { return content->anchoredPosition().y; }
    void Drag(Vector2 from, Vector2 to, int steps) {
        events.PointerDown(0, from);
        for (int i = 1; i <= steps; ++i) {
            events.PointerMove(0, from + (to - from) * (static_cast<float>(i) / steps));
            app.RunFrame();
        }
        events.PointerUp(0, to);
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollTest, WheelScrollsAndStopsAtBothEnds) {
    events.Scroll({500, 500}, {0, -1});  // wheel down shows what is below
    EXPECT_FLOAT_EQ(y(), -120);
    for (int i = 0; i < 30; ++i) events.Scroll({500, 500}, {0, -1});
    EXPECT_FLOAT_EQ(y(), -1400);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    for (int i = 0; i < 30; ++i) events.Scroll({500, 500}, {0, 1});
    EXPECT_FLOAT_EQ(y(), 0);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    // Outside the view the wheel does nothing.
    events.Scroll({500, 1500}, {0, -1});
    EXPECT_FLOAT_EQ(y(), 0);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(y(), -700);
}

TEST_F(ScrollTest, AWheelTurnedDownGoesOnAlongASidewaysStripAndASidewaysWheelDownAList) {
    // A strip wider than its view, as the lobby's category tabs: the wheel turned down (towards
    // the player) once pulled it back against its start, so a mouse could never scroll it.
    GameObject* stripView = Box("Strip", root, {0, 1000, 1080, 100});
    stripView->AddComponent<RectMask2D>();
    auto* strip = stripView->AddComponent<ScrollRect>();
    strip->horizontal = true;
    strip->vertical = false;
    RectTransform* tabs = GameObject::CreateUI("Tabs", stripView->transform())->rectTransform();
    tabs->Place({0, 0}, {0, 0}, {0, 0}, {3000, 100});
    strip->SetContent(tabs);
    const float start = tabs->anchoredPosition().x;
    events.Scroll({500, 1050}, {0, -1});
    EXPECT_FLOAT_EQ(tabs->anchoredPosition().x, start - 120)
        << "the wheel down did not go on along the strip";
    events.Scroll({500, 1050}, {0, 1});
    EXPECT_FLOAT_EQ(tabs->anchoredPosition().x, start);
    // The list, scrolled by a sideways wheel to the right: on down it.
    events.Scroll({500, 500}, {1, 0});
    EXPECT_FLOAT_EQ(y(), -120);
}

TEST_F(ScrollTest, ElasticSpringsBackAndClampedNeverLeaves) {
    Drag({500, 300}, {500, 700}, 8);  // pull the top down past its bound
    EXPECT_GT(y(), 0);
    EXPECT_LT(y(), 400);  // resisted: less than the finger moved
    app.RunSeconds(1.5);
    EXPECT_NEAR(y(), 0, 0.01f);

    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag({500, 300}, {500, 700}, 8);
    EXPECT_FLOAT_EQ(y(), 0);
    Drag({500, 700}, {500, 210}, 4);
    app.RunSeconds(3);  // a fast flick glides and then stops hard at the bottom
    EXPECT_FLOAT_EQ(y(), -1400);
}

TEST_F(ScrollTest, InertiaCarriesAFlickAndDies) {
    Drag({500, 700}, {500, 400}, 6);  // 50 units a frame: 3000 per second
    float released = y();
    app.RunFrames(10);
    float later = y();
    EXPECT_LT(later, released - 100);  // kept moving up the list
    app.RunSeconds(5);
    EXPECT_EQ(scroll->velocity().y, 0);
    float rest = y();
    app.RunFrames(10);
    EXPECT_FLOAT_EQ(y(), rest);
    EXPECT_GE(rest, -1400);  // and came to rest inside its bounds
}

class PageViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* view = Box("Pages", root, {90, 400, 900, 1000});
        view->AddComponent<RectMask2D>();
        pages = view->AddComponent<PageView>();
        GameObject* c = GameObject::CreateUI("Content", view->transform());
        c->rectTransform()->Place({0, 0}, {0, 0}, {0, 0}, {2700, 1000});
        auto* row = c->AddComponent<HorizontalLayoutGroup>();
        (void)row;
        for (int i = 0; i < 3; ++i) Box("Page_" + std::to_string(i + 1), c->transform(), {0, 0, 900, 1000});
        pages->SetContent(c->rectTransform());
        pages->OnPageChanged.Subscribe([this](int p) { reported.push_back(p); });
        app.RunFrame();
    }
    float x() const { return pages->content()->anchoredPosition().x; }
    void Swipe(float dx, int frames) {
        events.PointerDown(0, {540, 900});
        for (int i = 1; i <= frames; ++i) {
            events.PointerMove(0, {540 + dx * i / frames, 900});
            app.RunFrame();
        }
        events.PointerUp(0, {540 + dx, 900});
    }
    PageView* pages = nullptr;
    std::vector<int> reported;
};

TEST_F(PageViewTest, SwipesSnapToPagesAndReportThem) {
    EXPECT_EQ(pages->pageCount(), 3);
    EXPECT_EQ(pages->currentPage(), 0);
    Swipe(-300, 20);  // a slow third of a page: far enough to turn
    app.RunSeconds(1);
    EXPECT_EQ(pages->currentPage(), 1);
    EXPECT_FLOAT_EQ(x(), -900);
    Swipe(-60, 2);  // short, but a flick
    app.RunSeconds(1);
    EXPECT_EQ(pages->currentPage(), 2);
    EXPECT_FLOAT_EQ(x(), -1800);
    Swipe(-400, 20);  // past the last page: springs back to it
    app.RunSeconds(1);
    EXPECT_EQ(pages->currentPage(), 2);
    EXPECT_FLOAT_EQ(x(), -1800);
    Swipe(50, 25);  // a slow nudge is not enough
    app.RunSeconds(1);
    EXPECT_EQ(pages->currentPage(), 2);
    EXPECT_EQ(reported, (std::vector<int>{1, 2}));
}

TEST_F(PageViewTest, GoToPageNextPreviousAndOutsideMoves) {
    pages->NextPage();
    EXPECT_EQ(pages->currentPage(), 1);
    app.RunSeconds(1);
    EXPECT_FLOAT_EQ(x(), -900);
    pages->GoToPage(7, true);  // clamped
    EXPECT_EQ(pages->currentPage(), 2);
    EXPECT_FLOAT_EQ(x(), -1800);
    pages->PreviousPage();
    app.RunSeconds(1);
    EXPECT_EQ(pages->currentPage(), 1);
    // Putting the content back at the origin (as a shop reset does) lands on page 0 and says so.
    pages->content()->SetAnchoredPosition({0, 0});
    app.RunFrame();
    EXPECT_EQ(pages->currentPage(), 0);
    EXPECT_EQ(reported, (std::vector<int>{1, 2, 1, 0}));
    // Time stopped (a paused game) does not freeze the page view.
    Time::SetTimeScale(0);
    pages->NextPage();
    app.RunSeconds(1);
    EXPECT_FLOAT_EQ(x(), -900);
}

}  // namespace
}  // namespace Engine::UI::Testing
