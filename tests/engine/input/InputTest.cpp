#include "engine/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/SdlInputSource.h"

namespace Engine {
namespace {

struct Recorder {
    explicit Recorder(Input& input) {
        input.OnPointer.Subscribe([this](const PointerEvent& e) { pointers.push_back(e); });
        input.OnLane.Subscribe([this](const LaneEvent& e) { lanes.push_back(e); });
    }
    std::vector<PointerEvent> pointers;
    std::vector<LaneEvent> lanes;
};

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which, e.motion.x = x, e.motion.y = y;
    } else {
        e.button.which = which, e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
    }
    return e;
}

// A key event: the key's place and the character it types (what a US layout types there unless given).
SDL_Event KeyEvt(Uint32 type, SDL_Scancode place, bool repeat = false, SDL_Keycode types = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = place;
    e.key.keysym.sym = types ? types : SDL_SCANCODE_TO_KEYCODE(place);
    e.key.repeat = repeat;
    return e;
}

TEST(InputTest, TwoTouchesAreTwoPointers) {
    Input input;
    Recorder rec(input);
    // A window exactly the canvas's shape at half size: no bars.
    SdlInputSource source(input, [] { return Vector2{540, 960}; });
    source.Handle(Finger(SDL_FINGERDOWN, 1001, 0.25f, 0.9f));
    source.Handle(Finger(SDL_FINGERDOWN, 2002, 0.75f, 0.9f));
    ASSERT_EQ(input.pointersDown().size(), 2u);
    EXPECT_TRUE(input.IsPointerDown(0));
    EXPECT_TRUE(input.IsPointerDown(1));
    EXPECT_NEAR(input.PointerPosition(0)->x, 270, 0.01);
    EXPECT_NEAR(input.PointerPosition(1)->x, 810, 0.01);
    EXPECT_NEAR(input.PointerPosition(1)->y, 1728, 0.01);
    source.Handle(Finger(SDL_FINGERMOTION, 2002, 0.8f, 0.9f));
    source.Handle(Finger(SDL_FINGERUP, 1001, 0.25f, 0.9f));
    EXPECT_FALSE(input.IsPointerDown(0));
    EXPECT_TRUE(input.IsPointerDown(1));  // the other finger still holds its lane
    // A new finger takes the free id.
    source.Handle(Finger(SDL_FINGERDOWN, 3003, 0.5f, 0.5f));
    EXPECT_TRUE(input.IsPointerDown(0));
    ASSERT_EQ(rec.pointers.size(), 5u);
    EXPECT_EQ(rec.pointers[2].phase, PointerPhase::Move);
    EXPECT_EQ(rec.pointers[2].pointerId, 1);
    EXPECT_EQ(rec.pointers[3].phase, PointerPhase::Up);
    EXPECT_EQ(rec.pointers[3].pointerId, 0);
}

TEST(InputTest, MouseMapsThroughTheLetterboxAndIgnoresTouchEchoes) {
    Input input;
    Recorder rec(input);
    // A landscape window 1600 x 900: the canvas is 506.25 wide, centred, bars left and right.
    SdlInputSource source(input, [] { return Vector2{1600, 900}; });
    source.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 800, 450));
    ASSERT_TRUE(input.IsPointerDown(Input::MOUSE));
    EXPECT_NEAR(input.PointerPosition(Input::MOUSE)->x, 540, 0.5);
    EXPECT_NEAR(input.PointerPosition(Input::MOUSE)->y, 960, 0.5);
    source.Handle(Mouse(SDL_MOUSEBUTTONUP, 547, 0));  // left edge of the canvas, top
    EXPECT_NEAR(rec.pointers.back().position.x, 0, 1.5);
    EXPECT_NEAR(rec.pointers.back().position.y, 0, 0.5);
    source.Handle(Mouse(SDL_MOUSEMOTION, 100, 100));  // in the bar: outside the canvas
    EXPECT_LT(input.PointerPosition(Input::MOUSE)->x, 0);
    EXPECT_FALSE(rec.pointers.back().pressed);
    size_t before = rec.pointers.size();
    source.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 800, 450, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(rec.pointers.size(), before);
    EXPECT_FALSE(input.IsPointerDown(Input::MOUSE));
}

TEST(InputTest, LaneKeysPressLikePointersAndEachKeyIsItsOwnPress) {
    Input input;
    Recorder rec(input);
    SdlInputSource source(input, [] { return Vector2{540, 960}; });
    source.Handle(KeyEvt(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
    source.Handle(KeyEvt(SDL_KEYDOWN, SDL_SCANCODE_LEFT, true));  // auto-repeat
    source.Handle(KeyEvt(SDL_KEYDOWN, SDL_SCANCODE_D));           // the other key of the same lane
    source.Handle(KeyEvt(SDL_KEYDOWN, SDL_SCANCODE_K));
    source.Handle(KeyEvt(SDL_KEYDOWN, SDL_SCANCODE_Q));  // bound to nothing
    EXPECT_TRUE(input.IsLaneHeld(0));
    EXPECT_TRUE(input.IsLaneHeld(3));
    EXPECT_FALSE(input.IsLaneHeld(1));
    EXPECT_TRUE(input.GetKeyDown(Key::Left));
    source.Handle(KeyEvt(SDL_KEYUP, SDL_SCANCODE_LEFT));
    EXPECT_TRUE(input.IsLaneHeld(0));  // D still holds it
    source.Handle(KeyEvt(SDL_KEYUP, SDL_SCANCODE_D));
    EXPECT_FALSE(input.IsLaneHeld(0));
    ASSERT_EQ(rec.lanes.size(), 5u);
    const LaneEvent expected[] = {{0, true, Key::Left, 0},
                                  {0, true, Key::D, 0},
                                  {3, true, Key::K, 0},
                                  {0, false, Key::Left, 0},
                                  {0, false, Key::D, 0}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(rec.lanes[i].lane, expected[i].lane) << i;
        EXPECT_EQ(rec.lanes[i].pressed, expected[i].pressed) << i;
        EXPECT_EQ(rec.lanes[i].key, expected[i].key) << i;
    }
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(Key::Left));
    EXPECT_TRUE(input.GetKey(Key::K));
}

TEST(InputTest, LaneKeysGoByTheKeysPlaceNotItsLetter) {
    Input input;
    Recorder rec(input);
    SdlInputSource source(input, [] { return Vector2{540, 960}; });
    // On a French keyboard the key in the place of the US "Q" types "a", and the one of "A" types "q".
    input.bindings().SetKeys(0, {Key::Q});
    source.Handle(KeyEvt(SDL_KEYDOWN, SDL_SCANCODE_Q, false, SDLK_a));
    ASSERT_EQ(rec.lanes.size(), 1u);
    EXPECT_EQ(rec.lanes[0].lane, 0);
    source.Handle(KeyEvt(SDL_KEYDOWN, SDL_SCANCODE_A, false, SDLK_q));
    EXPECT_EQ(rec.lanes.size(), 1u);
}

TEST(InputTest, FocusLossReleasesEverythingHeld) {
    Input input;
    Recorder rec(input);
    SdlInputSource source(input, [] { return Vector2{540, 960}; });
    source.Handle(KeyEvt(SDL_KEYDOWN, SDL_SCANCODE_F));
    source.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    source.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    source.Handle(lost);
    EXPECT_TRUE(input.pointersDown().empty());
    EXPECT_FALSE(input.IsLaneHeld(1));
    EXPECT_EQ(rec.lanes.back().pressed, false);
    EXPECT_EQ(rec.pointers.back().phase, PointerPhase::Up);
    // A finger that lifts after the window came back does nothing.
    source.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    EXPECT_EQ(rec.pointers.back().phase, PointerPhase::Up);
}

TEST(InputTest, InjectedInputNeedsNoSdlAndStaysPaired) {
    Input input;
    Recorder rec(input);
    input.PointerDown(0, {100, 1760});
    input.PointerDown(0, {120, 1760});  // a lost "up" is made good before the new down
    input.PointerUp(5, {0, 0});         // never went down: nothing
    input.PointerMove(3, {0, 0});       // a finger that is not down: nothing
    ASSERT_EQ(rec.pointers.size(), 3u);
    EXPECT_EQ(rec.pointers[1].phase, PointerPhase::Up);
    EXPECT_EQ(rec.pointers[2].position, (Vector2{120, 1760}));
    input.Wheel(1.5f, {540, 900});
    input.Wheel(-0.5f, {540, 900});
    EXPECT_FLOAT_EQ(input.wheelDelta(), 1.0f);
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.wheelDelta(), 0.0f);
    // Rebinding while a key is held releases the lane it pressed.
    input.KeyDown(Key::J);
    input.bindings().SetKeys(1, {Key::J});
    input.KeyUp(Key::J);
    EXPECT_EQ(rec.lanes.back().lane, 2);
    EXPECT_FALSE(rec.lanes.back().pressed);
}

}  // namespace
TEST(InputTest, TypedTextArrivesAsTheTextTheWindowComposed) {
    Input input;
    std::vector<std::string> typed;
    input.OnText.Subscribe([&](const std::string& text) { typed.push_back(text); });
    SdlInputSource source(input, [] { return Vector2{540, 960}; });
    for (const char* text : {"a", "\xC3\xA4", "B"}) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, text, sizeof e.text.text);
        source.Handle(e);
    }
    EXPECT_EQ(typed, (std::vector<std::string>{"a", "\xC3\xA4", "B"}));
}

}  // namespace Engine
