/*
 * Runs small scene helpers inside a live Application and checks what they leave behind: label
 * text, picture offsets, pool counts, callbacks, rectangles and pointer hits. Most tests build a
 * few objects, advance the application by frames or seconds, and then compare state, so the amount
 * of time run before each check is part of the test. Time scale and the effect pool are reached
 * through static calls, so the tests that change them put them back or clear them. The trigger
 * tests share a fixture that records each callback in order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/fx/Collider2D.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"
#include "game/core/AutoDestructorFX.h"
#include "game/core/SimplePool.h"
#include "game/core/TemplateStorage.h"
#include "game/gameplay/ParticleEffect.h"
#include "game/util/AutoScrollUV.h"
#include "game/util/FpsCounter.h"
#include "game/util/ReliableOnTriggerExit.h"
#include "game/util/UIUlti.h"

using namespace Kestrel;
using Engine::GameObject;

namespace {

// The label is written only when a half-second window closes. Ten frames at 60 per second last
// about 0.17 s, so the text still holds its starting "0"; the full second that follows closes at
// least one window.
TEST(FpsCounterTest, WritesTheRateOfEachHalfSecondWindowInRealTime) {
    Engine::Application app;
    GameObject* go = GameObject::CreateUI("Fps");
    auto* text = go->AddComponent<Engine::UI::Text>();
    auto* fps = go->AddComponent<Utilities::FpsCounter>();
    fps->fpsCounter = Engine::Ref<Engine::UI::Text>(text);
    app.RunFrames(10);
    EXPECT_EQ(text->text(), "0");   // nothing measured yet
    Engine::Time::SetTimeScale(0);  // a paused game still draws its frames
    app.RunSeconds(1);
    Engine::Time::SetTimeScale(1);
    EXPECT_NEAR(std::stof(text->text()), 60.0f, 0.5f);
    // The label goes away: the counter carries on without it.
    Engine::Object::DestroyImmediate(text);
    // Forty frames last about 0.67 s, longer than one window, so a new rate has to be measured
    // after the label was destroyed.
    app.RunFrames(40);
    EXPECT_NEAR(fps->lastFramerate(), 60.0f, 0.5f);
}

// A two-colour picture (red left half, blue right half) scrolled by half its width shows blue on
// the left: the picture repeats instead of stretching its edge.
TEST(AutoScrollUVTest, ScrollsTheImageInGameTimeAndTheImageRepeats) {
    Engine::Application app;
    auto renderer = Engine::SdlRenderer::CreateOffscreen(1);
    ASSERT_NE(renderer, nullptr);
    Engine::UI::UIRenderer ui(*renderer, &app);
    GameObject* canvasGo = GameObject::CreateUI("Canvas");
    canvasGo->AddComponent<Engine::UI::Canvas>();
    GameObject* go = GameObject::CreateUI("Backdrop", canvasGo->transform());
    go->rectTransform()->Place({0, 0}, {0, 0}, {0, 0}, {400, 200});
    Engine::PixelCanvas pixels(64, 2);
    // Columns 0 to 31 are red and 32 to 63 blue, the same in both rows, so only horizontal
    // scrolling can change what is seen.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 64; ++x)
            pixels.Set(x, y, x < 32 ? Engine::Color{1, 0, 0, 1} : Engine::Color{0, 0, 1, 1});
    auto* image = go->AddComponent<Engine::UI::Image>();
    image->sprite = Engine::Sprite::FromPixels(*renderer, pixels);
    auto* scroll = go->AddComponent<Utilities::AutoScrollUV>();
    scroll->scrollSpeed = {0.5f, 0};

    app.RunSeconds(1);
    EXPECT_NEAR(image->uvOffset.x, 0.5f, 1e-4f);
    Engine::Time::SetTimeScale(0);
    // With the time scale at 0 the offset must stay at the 0.5 reached after one second at 0.5 per
    // second.
    app.RunSeconds(0.5);
    EXPECT_NEAR(image->uvOffset.x, 0.5f, 1e-4f);
    Engine::Time::SetTimeScale(1);

    std::vector<uint32_t> px;
    ASSERT_TRUE(renderer->ReadPixels(px));
    // The pixels come as one row-major array, CANVAS_WIDTH entries to a row, in packed form.
    auto at = [&](int x, int y) {
        return Engine::PixelCanvas::Unpack(px[size_t(y) * Engine::CANVAS_WIDTH + x]);
    };
    // The image is 400 wide, so x = 60 is 0.15 across and samples 0.15 + 0.5 = 0.65, in the blue
    // half. x = 340 samples 0.85 + 0.5 = 1.35, which wraps to 0.35, in the red half; a clamped
    // edge would be blue there.
    EXPECT_GT(at(60, 100).b, 0.9f);
    EXPECT_GT(at(340, 100).r, 0.9f);

    // The offset keeps growing; a whole number of pictures looks the same as none.
    app.RunSeconds(3);
    // 0.5 from the first second plus 3 × 0.5 gives 2.0: the stored offset is not wrapped back into
    // 0 to 1.
    EXPECT_NEAR(image->uvOffset.x, 2.0f, 1e-3f);

    // Only the image's own picture can scroll.
    Engine::LogCapture log;
    GameObject* other = GameObject::CreateUI("Other", canvasGo->transform());
    auto* otherImage = other->AddComponent<Engine::UI::Image>();
    auto* wrong = other->AddComponent<Utilities::AutoScrollUV>();
    // A slot other than 0 must leave the offset untouched and log a message, even though a scroll
    // speed is set.
    wrong->targetMaterialSlot = 1;
    wrong->scrollSpeed = {1, 1};
    app.RunSeconds(0.5);
    EXPECT_EQ(otherImage->uvOffset.x, 0);
    EXPECT_TRUE(log.Contains("no picture slot 1"));
}

// A pooled effect: spawned, played, and back in its pool once its particles have died.
TEST(ParticleEffectTest, EffectsReturnToTheirPoolWhenTheirParticlesStop) {
    Engine::Application app;
    GameObject::Create("TemplateStorage")->AddComponent<TemplateStorage>();
    // The pool has no instance tied to this Application, so it is emptied here and again at the
    // end; the stack counts below rely on starting from zero.
    SimplePool::ClearPool();
    auto makeFx = [](bool asParticleEffect) {
        // The flag is captured by value because the returned factory is called later, after makeFx
        // has returned.
        return [asParticleEffect](Engine::Transform* parent) {
            GameObject* go = GameObject::CreateUI("Hit", parent);
            // The handler goes first: it must hear of the stop wherever it sits among the components.
            Utils::ParticleEffect* effect = nullptr;
            if (asParticleEffect)
                effect = go->AddComponent<Utils::ParticleEffect>();
            else
                go->AddComponent<Utilities::AutoDestructorFX>();
            auto* ps = go->AddComponent<Engine::ParticleSystem>();
            // Only the AutoDestructorFX variant starts by itself; the ParticleEffect one must stay
            // stopped until PlayFx.
            ps->playOnAwake = !asParticleEffect;
            // With no steady rate, the burst at time 0 is the only source of particles, and they
            // all live exactly 0.3 s. Emission ends at 0.1 s, so an effect that returned at the
            // end of its duration instead of at the last particle's death would fail the check at
            // 0.2 s.
            ps->rateOverTime = 0;
            ps->duration = 0.1f;
            ps->bursts = {{0, 8}};
            ps->startLifetime = {0.3f, 0.3f};
            // The link can only be set here, since the particle system is added after the handler.
            if (effect) effect->longestParticles = Engine::Ref<Engine::ParticleSystem>(ps);
            return go;
        };
    };
    Engine::Template hit("Fx/Hit", makeFx(true));
    Engine::Template spark("Fx/Spark", makeFx(false));

    auto* effect = SimplePool::Spawn<Utils::ParticleEffect>(&hit);
    ASSERT_NE(effect, nullptr);
    GameObject* sparkGo = SimplePool::Spawn(&spark);
    app.RunFrame();
    EXPECT_TRUE(effect->GetComponent<Engine::ParticleSystem>()->isStopped());  // waits for PlayFx
    effect->PlayFx();
    app.RunSeconds(0.2);
    EXPECT_TRUE(effect->gameObject()->activeSelf());
    EXPECT_TRUE(sparkGo->activeSelf());
    // This brings the total to 0.4 s after PlayFx, past the 0.3 s lifetime; the spark started one
    // frame earlier and is past it too.
    app.RunSeconds(0.2);
    EXPECT_FALSE(effect->gameObject()->activeSelf());
    EXPECT_FALSE(sparkGo->activeSelf());
    EXPECT_EQ(SimplePool::GetStackCount(&hit), 1);
    EXPECT_EQ(SimplePool::GetStackCount(&spark), 1);

    // Reused: the same object plays again and returns again.
    GameObject* again = SimplePool::Spawn(&spark);
    // Getting the same pointer back shows that the object was pooled rather than destroyed and
    // built anew.
    EXPECT_EQ(again, sparkGo);
    app.RunSeconds(0.5);
    EXPECT_FALSE(sparkGo->activeSelf());
    EXPECT_EQ(SimplePool::GetStackCount(&spark), 1);
    SimplePool::ClearPool();
}

// A zone with a collider, two possible callers, and a record of the callbacks. Members are
// initialised in declaration order, so app must stay first and zone must come before collider,
// whose initialiser uses it.
struct TriggerFixture : ::testing::Test {
    Engine::Application app;
    GameObject* zone = GameObject::Create("Zone");
    Engine::Collider2D* collider = zone->AddComponent<Engine::Collider2D>();
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    std::vector<std::string> exits;
    std::vector<Engine::Collider2D*> seen;

    void Enter(GameObject* who) {
        // The callback reads the caller's name when it fires, not when it is registered, and keeps
        // the collider pointer it was handed, which is null once the collider has been destroyed.
        ReliableOnTriggerExit::NotifyTriggerEnter(collider, who, [this, who](Engine::Collider2D* c) {
            exits.push_back(who->name());
            seen.push_back(c);
        });
    }
    ReliableOnTriggerExit* Watcher() { return zone->GetComponent<ReliableOnTriggerExit>(); }
};

// Each way a trigger can vanish without reporting an exit tells every caller still waiting,
// once; a caller that exited normally, or was destroyed, is not called.
TEST_F(TriggerFixture, WaitingCallersHearOfEveryWayTheTriggerGoesAway) {
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"collider disabled", [this] { collider->SetEnabled(false); }},
        {"object deactivated", [this] { zone->SetActive(false); }},
    };
    for (const auto& [name, vanish] : cases) {
        SCOPED_TRACE(name);
        // The previous case left the collider or the zone switched off, so both are restored
        // before anyone enters again.
        collider->SetEnabled(true);
        zone->SetActive(true);
        exits.clear();
        seen.clear();
        Enter(a);
        Enter(a);  // already waiting: once only
        Enter(b);
        // Three Enter calls give a count of 2, because the second one for A adds nothing.
        ASSERT_EQ(Watcher()->waitingCount(), 2);
        EXPECT_TRUE(Watcher()->enabled());
        // A frame with the trigger still present must not produce an exit.
        app.RunFrame();
        EXPECT_TRUE(exits.empty());
        vanish();
        app.RunFrames(2);
        // The callers are told in the order they entered, and each gets the collider, which still
        // exists in both cases.
        EXPECT_EQ(exits, (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(seen, (std::vector<Engine::Collider2D*>{collider, collider}));
        EXPECT_EQ(Watcher()->waitingCount(), 0);
        EXPECT_FALSE(Watcher()->enabled());
    }
    std::vector<ReliableOnTriggerExit*> watchers;
    zone->GetComponents(watchers);
    EXPECT_EQ(watchers.size(), 1u);  // one watcher per collider, reused
}

TEST_F(TriggerFixture, NormalExitsAndDestroyedCallersAreNotCalled) {
    Enter(a);
    Enter(b);
    ReliableOnTriggerExit::NotifyTriggerExit(collider, a);
    EXPECT_EQ(Watcher()->waitingCount(), 1);
    // B is destroyed while still waiting, so when the collider is disabled the watcher has nobody
    // left to call and must only switch itself off.
    Engine::Object::DestroyImmediate(b);
    collider->SetEnabled(false);
    app.RunFrame();
    EXPECT_TRUE(exits.empty());
    EXPECT_FALSE(Watcher()->enabled());
    // The last caller leaving switches the watcher off without calling anyone.
    collider->SetEnabled(true);
    Enter(a);
    ReliableOnTriggerExit::NotifyTriggerExit(collider, a);
    // Checked before another frame runs: the watcher is switched off within NotifyTriggerExit
    // itself.
    EXPECT_FALSE(Watcher()->enabled());
    app.RunFrame();
    EXPECT_TRUE(exits.empty());
}

TEST_F(TriggerFixture, ADestroyedColliderIsReportedAndItsWatcherGoes) {
    Enter(a);
    ReliableOnTriggerExit* watcher = Watcher();
    // The Ref is taken while the watcher is alive, because the raw pointer cannot be tested after
    // the object has gone. Only the collider is destroyed, not the zone, so the watcher has to
    // remove itself.
    Engine::Ref<ReliableOnTriggerExit> ref(watcher);
    Engine::Object::DestroyImmediate(collider);
    app.RunFrames(2);
    EXPECT_EQ(exits, (std::vector<std::string>{"A"}));
    EXPECT_EQ(seen, (std::vector<Engine::Collider2D*>{nullptr}));
    EXPECT_FALSE(ref);
}

// The pivot point must stay where it is while the size changes around it. With a centre pivot at
// (200, 150), growing to 300 by 150 puts the corner at 200 - 150 = 50 and 150 - 75 = 75. In the
// stretched case the parent gives 1000 of width, so reaching 1100 takes a size delta of 100, and
// the left edge moves to 500 - 550 = -50.
TEST(UIUltiTest, SetSizeResizesAboutThePivot) {
    Engine::Application app;
    GameObject* parent = GameObject::CreateUI("Parent");
    parent->rectTransform()->Place({0, 0}, {0, 0}, {0, 0}, {1000, 1000});
    struct Case {
        Engine::Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Engine::Rect before, after;  // world rectangles
    };
    const std::vector<Case> cases = {
        {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}, {100, 100, 200, 100}, {100, 100, 300, 150}},
        {{0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 150}, {200, 100}, {100, 100, 200, 100}, {50, 75, 300, 150}},
        {{0, 0}, {0, 0}, {1, 1}, {300, 200}, {200, 100}, {100, 100, 200, 100}, {0, 50, 300, 150}},
        // Stretched anchors: the size changes through the offsets all the same.
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {0, 100}, {0, 100, 1000, 100}, {-50, 100, 1100, 150}},
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::CreateUI("Box", parent->transform());
        auto* rt = go->rectTransform();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        Engine::Rect was = rt->WorldRect();
        // Confirms that the table's inputs really produce the starting rectangle, so a later
        // mismatch points at SetSize and not at the setup.
        ASSERT_FLOAT_EQ(was.x, c.before.x);
        ASSERT_FLOAT_EQ(was.y, c.before.y);
        ASSERT_FLOAT_EQ(was.width, c.before.width);
        Utilities::UIUlti::SetSize(rt, {c.after.width, c.after.height});
        Engine::Rect now = rt->WorldRect();
        EXPECT_FLOAT_EQ(now.x, c.after.x);
        EXPECT_FLOAT_EQ(now.y, c.after.y);
        EXPECT_FLOAT_EQ(now.width, c.after.width);
        EXPECT_FLOAT_EQ(now.height, c.after.height);
    }
}

TEST(UIUltiTest, PointerOverUiIsTheMouseOrElseTheFirstFinger) {
    Engine::Application app;
    Engine::Input input;
    Engine::UI::EventSystem events(&input);
    GameObject* canvasGo = GameObject::CreateUI("Canvas");
    canvasGo->AddComponent<Engine::UI::Canvas>();
    canvasGo->AddComponent<Engine::UI::GraphicRaycaster>();
    GameObject* panel = GameObject::CreateUI("Panel", canvasGo->transform());
    panel->rectTransform()->Place({0, 0}, {0, 0}, {0, 0}, {500, 500});
    panel->AddComponent<Engine::UI::Image>();
    app.RunFrame();

    EXPECT_FALSE(Utilities::UIUlti::IsPointerOverUIObject(&input));
    // (100, 100) lies inside the 500 by 500 panel and (800, 800) outside it.
    input.PointerMove(Engine::Input::MOUSE, {100, 100});
    EXPECT_TRUE(Utilities::UIUlti::IsPointerOverUIObject(&input));
    input.PointerMove(Engine::Input::MOUSE, {800, 800});
    EXPECT_FALSE(Utilities::UIUlti::IsPointerOverUIObject(&input));
    input.PointerDown(3, {900, 900});  // first finger, over nothing
    input.PointerDown(4, {100, 100});
    // Finger 4 is on the panel, but finger 3 went down first and decides the answer. Lifting 3
    // leaves 4 as the first finger, and the answer turns true.
    EXPECT_FALSE(Utilities::UIUlti::IsPointerOverUIObject(&input));
    input.PointerUp(3, {900, 900});
    EXPECT_TRUE(Utilities::UIUlti::IsPointerOverUIObject(&input));
}

}  // namespace
