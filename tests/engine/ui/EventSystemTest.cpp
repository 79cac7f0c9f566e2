#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Engine::UI::Testing {
namespace {

using EventSystemTest = UiTest;

TEST_F(EventSystemTest, ClickNeedsDownAndUpOnTheSameButton) {
    Button* a = MakeButton("A", root, {0, 0, 300, 300});
    Button* b = MakeButton("B", root, {400, 0, 300, 300});
    EventLog log;
    log.Watch(a);
    log.Watch(b);

    events.PointerDown(0, {100, 100});
    EXPECT_TRUE(a->isPressed());
    events.PointerUp(0, {120, 110});
    EXPECT_EQ(log.entries, (std::vector<std::string>{"A.down", "A.up", "A.click"}));

    // Down on A, up on B: A is released but nobody clicks.
    log.entries.clear();
    events.PointerDown(0, {100, 100});
    events.PointerUp(0, {500, 100});
    EXPECT_EQ(log.entries, (std::vector<std::string>{"A.down", "A.up"}));
    EXPECT_FALSE(a->isPressed());

    // Sliding off and back on before lifting still clicks, as a tap that wobbled.
    log.entries.clear();
    events.PointerDown(0, {100, 100});
    events.PointerMove(0, {103, 102});
    events.PointerUp(0, {103, 102});
    EXPECT_EQ(log.entries.back(), "A.click");

    // A click on a label inside the button reaches the button.
    log.entries.clear();
    GameObject* icon = Box("Icon", a->gameObject()->transform(), {10, 10, 50, 50});
    events.PointerDown(0, {20, 20});
    events.PointerUp(0, {20, 20});
    EXPECT_EQ(log.entries, (std::vector<std::string>{"A.down", "A.up", "A.click"}));
    (void)icon;
}

TEST_F(EventSystemTest, NonInteractableButtonsRaiseNothingButStillBlock) {
    Button* behind = MakeButton("Behind", root, {0, 0, 300, 300});
    Button* b = MakeButton("B", root, {0, 0, 300, 300});
    EventLog log;
    log.Watch(behind);
    log.Watch(b);
    b->SetInteractable(false);
    events.PointerDown(0, {100, 100});
    events.PointerUp(0, {100, 100});
    EXPECT_TRUE(log.entries.empty());
    b->Click();
    EXPECT_TRUE(log.entries.empty());

    // A CanvasGroup switched to non-interactable does the same for everything below it.
    b->SetInteractable(true);
    auto* group = b->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    EXPECT_FALSE(b->IsInteractable());
    events.PointerDown(0, {100, 100});
    events.PointerUp(0, {100, 100});
    EXPECT_TRUE(log.entries.empty());
    group->interactable = true;
    events.PointerDown(0, {100, 100});
    events.PointerUp(0, {100, 100});
    EXPECT_EQ(log.entries, (std::vector<std::string>{"B.down", "B.up", "B.click"}));

    // The disabled tint is applied (dimmed, 45 % alpha) and the normal one comes back.
    b->SetInteractable(false);
    app.RunFrames(10);
    EXPECT_NEAR(b->targetGraphic()->tint().a, 0.45f, 1e-4f);
    b->SetInteractable(true);
    app.RunFrames(10);
    EXPECT_EQ(b->targetGraphic()->tint(), Color::White());
}

// Lane buttons: a key bound to a lane must give exactly what a finger on that button gives.
// An overlay that appears as a finger comes down takes nothing from that finger: not a press
// handled in the frame after the one that showed it but made before that frame began (the
// overlay was not yet drawn), and not the lift of a press that went down on what was under it.
// A press guard keeps a button from taking presses for a while after it appears.
TEST_F(EventSystemTest, AButtonTakesNoPressThatWentDownBeforeItWasOnScreenOrInItsGuard) {
    Button* under = MakeButton("Under", root, {0, 0, 300, 300});
    app.RunFrame();
    EventLog log;
    log.Watch(under);
    events.PointerDown(0, {100, 100});  // on what is there now
    Button* overlay = MakeButton("Overlay", root, {0, 0, 300, 300});
    log.Watch(overlay);
    app.RunFrame();
    events.PointerUp(0, {100, 100});
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Under.down", "Under.up"}));

    struct Case {
        const char* name;
        double guardSeconds;
        double showToDown;  // seconds from the frame that showed it to the press
        bool taken;
    };
    const Case cases[] = {
        {"made before the next frame began", 0, 0.010, false},
        {"made at the next frame", 0, 1.0 / 60, true},
        {"inside the guard", 0.5, 0.3, false},
        {"after the guard", 0.5, 0.51, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        overlay->gameObject()->SetActive(false);
        overlay->SetPressGuard(c.guardSeconds);
        overlay->gameObject()->SetActive(true);
        const int64_t shown = Time::frameStampNanoseconds();
        const int64_t down = shown + Time::ToNanoseconds(c.showToDown);
        while (Time::frameStampNanoseconds() < down) app.RunFrame();
        log.entries.clear();
        events.PointerDown(0, {100, 100}, down);
        events.PointerUp(0, {100, 100});
        EXPECT_EQ(!log.entries.empty() && log.entries.back() == "Overlay.click", c.taken);
    }
}

TEST_F(EventSystemTest, LaneKeyActsLikeAFingerOnItsButton) {
    Input input;
    EventSystem fromInput(&input);
    Button* lanes[4];
    EventLog log;
    for (int i = 0; i < 4; ++i) {
        lanes[i] = MakeButton("Lane" + std::to_string(i), root, {54.0f + i * 250, 1670, 180, 180});
        fromInput.BindLaneButton(i, lanes[i]->gameObject()->rectTransform());
        log.Watch(lanes[i]);
    }

    input.PointerDown(0, {340, 1760});  // a finger on lane 1
    input.PointerUp(0, {340, 1760});
    std::vector<std::string> byFinger = log.entries;
    log.entries.clear();

    input.KeyDown(Key::F);  // lane 1 by default
    EXPECT_TRUE(lanes[1]->isPressed());
    input.KeyUp(Key::F);
    EXPECT_EQ(log.entries, byFinger);
    EXPECT_EQ(byFinger, (std::vector<std::string>{"Lane1.down", "Lane1.up", "Lane1.click"}));

    // Two keys of one lane are two fingers: the lane stays held until both are up.
    log.entries.clear();
    input.KeyDown(Key::Left);
    input.KeyDown(Key::D);
    input.KeyUp(Key::Left);
    EXPECT_TRUE(lanes[0]->isPressed());
    input.KeyUp(Key::D);
    EXPECT_FALSE(lanes[0]->isPressed());

    // Covered lanes take no key: neither a popup nor a button on it (a result screen's "Home"
    // over the lanes) is pressed, while a finger there presses that button.
    log.entries.clear();
    Box("Popup", root, {0, 1500, 1080, 420});
    Button* home = MakeButton("Home", root, {200, 1600, 700, 300});
    log.Watch(home);
    for (Key k : {Key::D, Key::F, Key::J, Key::K}) {
        input.KeyDown(k);
        input.KeyUp(k);
    }
    EXPECT_TRUE(log.entries.empty());
    input.PointerDown(0, {340, 1760});
    input.PointerUp(0, {340, 1760});
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Home.down", "Home.up", "Home.click"}));
}

TEST_F(EventSystemTest, TwoTouchesHeldAtOnceAreTwoPointers) {
    Input input;
    EventSystem fromInput(&input);
    Button* left = MakeButton("Left", root, {0, 1600, 400, 300});
    Button* right = MakeButton("Right", root, {600, 1600, 400, 300});
    EventLog log;
    log.Watch(left);
    log.Watch(right);

    input.PointerDown(0, {100, 1700});
    input.PointerDown(1, {700, 1700});
    EXPECT_TRUE(left->isPressed());
    EXPECT_TRUE(right->isPressed());
    EXPECT_EQ(fromInput.pressedPointerCount(), 2);
    input.PointerUp(1, {700, 1700});  // lifting one finger leaves the other held
    EXPECT_TRUE(left->isPressed());
    EXPECT_FALSE(right->isPressed());
    input.PointerUp(0, {100, 1700});
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Left.down", "Right.down", "Right.up", "Right.click",
                                                     "Left.up", "Left.click"}));
}

TEST_F(EventSystemTest, EnterAndExitFollowThePointer) {
    Button* a = MakeButton("A", root, {0, 0, 300, 300});
    Button* b = MakeButton("B", root, {400, 0, 300, 300});
    std::vector<std::string> seen;
    for (Button* x : {a, b}) {
        std::string n = x->gameObject()->name();
        x->onPointerEnter.Subscribe([&seen, n](const PointerEventData&) { seen.push_back(n + ".enter"); });
        x->onPointerExit.Subscribe([&seen, n](const PointerEventData&) { seen.push_back(n + ".exit"); });
    }
    events.PointerMove(EventSystem::MOUSE_POINTER, {100, 100});
    events.PointerMove(EventSystem::MOUSE_POINTER, {500, 100});
    events.PointerMove(EventSystem::MOUSE_POINTER, {900, 900});
    EXPECT_EQ(seen, (std::vector<std::string>{"A.enter", "A.exit", "B.enter", "B.exit"}));
    // A finger hovers only while it touches.
    seen.clear();
    events.PointerDown(3, {100, 100});
    events.PointerUp(3, {100, 100});
    EXPECT_EQ(seen, (std::vector<std::string>{"A.enter", "A.exit"}));
}

TEST_F(EventSystemTest, DraggingAListCancelsThePressOfTheRowButton) {
    GameObject* view = GameObject::CreateUI("View", root);
    view->rectTransform()->Place({0, 0}, {0, 0}, {0, 0}, {1080, 600});
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = GameObject::CreateUI("Content", view->transform());
    content->rectTransform()->Place({0, 0}, {0, 0}, {0, 0}, {1080, 2000});
    scroll->SetContent(content->rectTransform());
    Button* row = MakeButton("Row", content->transform(), {0, 0, 1080, 180});
    EventLog log;
    log.Watch(row);

    events.PointerDown(0, {500, 100});
    events.PointerMove(0, {500, 104});  // inside the drag threshold: still a tap
    EXPECT_TRUE(row->isPressed());
    events.PointerMove(0, {500, 60});
    events.PointerUp(0, {500, 40});
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Row.down", "Row.up"}));
    EXPECT_NEAR(content->rectTransform()->anchoredPosition().y, -60, 0.01f);
}

}  // namespace
}  // namespace Engine::UI::Testing
