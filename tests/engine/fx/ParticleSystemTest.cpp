#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/fx/Collider2D.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRenderer.h"

namespace Engine {
namespace {

struct StopCounter final : Behaviour, ParticleSystemStopHandler {
    int stops = 0;
    void OnParticleSystemStopped() override { ++stops; }
};

ParticleSystem* MakeSystem(Transform* parent = nullptr) {
    GameObject* go = GameObject::CreateUI("Fx", parent);
    go->rectTransform()->Place({0, 0}, {0.5f, 0.5f}, {540, 960}, {100, 100});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 0;
    return ps;
}

// A burst lives its lifetime, falls with gravity, and the system reports its stop once, on the
// frame the last particle dies, to the event and to handlers added before the system.
TEST(ParticleSystemTest, BurstRunsOutAndStopsOnce) {
    Application app;
    GameObject* holder = GameObject::CreateUI("Holder");
    auto* early = holder->AddComponent<StopCounter>();
    auto* ps = holder->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 0;
    ps->duration = 0.2f;
    ps->bursts = {{0, 10}};
    ps->startLifetime = {0.5f, 0.5f};
    ps->startSpeed = {0, 0};
    ps->gravity = 100;
    int events = 0;
    ps->stopped.Subscribe([&] { ++events; });

    ps->Play();
    app.RunFrame();
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_TRUE(ps->isPlaying());
    app.RunSeconds(0.2);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), 10);  // emission over, particles still alive
    EXPECT_EQ(events, 0);
    // After 0.45 s of falling: v = g t, and the distance lies between the exact g t^2 / 2 and one step more.
    app.RunSeconds(0.25 - 1.0 / 60);
    ASSERT_EQ(ps->particleCount(), 10);
    const auto& p = ps->particles()[0];
    EXPECT_NEAR(p.velocity.y, 100 * p.age, 0.01f);
    EXPECT_GE(p.position.y, 50 * p.age * p.age - 0.01f);
    EXPECT_LE(p.position.y, 50 * p.age * p.age + 100 * p.age / 60 + 0.01f);
    app.RunSeconds(0.1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    app.RunSeconds(0.5);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(early->stops, 1);
}

// A looping system keeps its rate; Stop lets the live particles finish, and only then reports.
TEST(ParticleSystemTest, LoopingRateAndGracefulStop) {
    Application app;
    ParticleSystem* ps = MakeSystem();
    ps->looping = true;
    ps->duration = 0.5f;
    ps->rateOverTime = 60;
    ps->startLifetime = {0.25f, 0.25f};
    ps->maxParticles = 100;
    int events = 0;
    ps->stopped.Subscribe([&] { ++events; });
    ps->Play();
    app.RunSeconds(2);
    EXPECT_NEAR(ps->particleCount(), 15, 1);  // rate x lifetime
    ps->Stop();
    app.RunSeconds(0.2);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_EQ(events, 0);
    app.RunSeconds(0.1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(events, 1);

    // The buffer holds maxParticles: more is never emitted.
    ps->maxParticles = 5;
    ps->Play();
    app.RunSeconds(0.2);
    EXPECT_EQ(ps->particleCount(), 5);
    // Frozen in game time unless it runs on real time.
    Time::SetTimeScale(0);
    auto before = ps->particles()[0].age;
    app.RunSeconds(0.1);
    EXPECT_EQ(ps->particles()[0].age, before);
    ps->useUnscaledTime = true;
    app.RunSeconds(0.1);
    EXPECT_GT(ps->particles()[0].age, before);
    Time::SetTimeScale(1);
}

TEST(ParticleSystemTest, DeactivationClearsSilentlyAndPlayOnAwakeRestarts) {
    Application app;
    ParticleSystem* ps = MakeSystem();
    ps->bursts = {{0, 4}};
    ps->startLifetime = {5, 5};
    int events = 0;
    ps->stopped.Subscribe([&] { ++events; });
    ps->Play();
    app.RunFrame();
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    ps->playOnAwake = true;
    ps->gameObject()->SetActive(true);
    app.RunFrame();
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_EQ(events, 0);
}

// Play and Stop reach the systems below; Stop with clear ends at once.
TEST(ParticleSystemTest, ChildrenFollowPlayAndStop) {
    Application app;
    ParticleSystem* parent = MakeSystem();
    ParticleSystem* child = MakeSystem(parent->transform());
    for (auto* ps : {parent, child}) {
        ps->bursts = {{0, 3}};
        ps->startLifetime = {5, 5};
    }
    parent->Play();
    app.RunFrame();
    EXPECT_EQ(child->particleCount(), 3);
    parent->Stop(true, true);
    app.RunFrame();
    EXPECT_TRUE(parent->isStopped());
    EXPECT_TRUE(child->isStopped());
}

// Drawn through the canvas pass: a still particle in the emitter's centre, its colour halfway
// through its life between the colour-over-life ends.
TEST(ParticleSystemTest, DrawsInItsCanvasWithColourOverLife) {
    Application app;
    auto renderer = SdlRenderer::CreateOffscreen(1);
    ASSERT_NE(renderer, nullptr);
    UI::UIRenderer ui(*renderer, &app);
    ui.clearColor = Color::Black();
    GameObject* canvasGo = GameObject::CreateUI("Canvas");
    canvasGo->AddComponent<UI::Canvas>();
    ParticleSystem* ps = MakeSystem(canvasGo->transform());
    ps->shape = ParticleSystem::Shape::Square;
    ps->bursts = {{0, 1}};
    ps->startSpeed = {0, 0};
    ps->startSize = {80, 80};
    ps->startLifetime = {1, 1};
    ps->colorOverLifetimeStart = Color{1, 0, 0, 1};
    ps->colorOverLifetimeEnd = Color{0, 0, 1, 1};
    ps->Play();
    app.RunSeconds(0.5);
    std::vector<uint32_t> px;
    ASSERT_TRUE(renderer->ReadPixels(px));
    Color centre = PixelCanvas::Unpack(px[960 * CANVAS_WIDTH + 540]);
    EXPECT_NEAR(centre.r, 0.5f, 0.04f);
    EXPECT_NEAR(centre.b, 0.5f, 0.04f);
    Color outside = PixelCanvas::Unpack(px[960 * CANVAS_WIDTH + 600]);
    EXPECT_LT(outside.r + outside.b, 0.05f);
}

TEST(Collider2DTest, WorldRectFollowsItsObject) {
    Application app;
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({100, 200, 0});
    GameObject* go = GameObject::Create("Box", parent->transform());
    go->transform()->SetLocalPosition({10, 20, 0});
    auto* c = go->AddComponent<Collider2D>();
    c->rect = {-5, -5, 10, 10};
    Rect r = c->WorldRect();
    EXPECT_FLOAT_EQ(r.x, 105);
    EXPECT_FLOAT_EQ(r.y, 215);
    EXPECT_TRUE(c->OverlapPoint({110, 220}));
    EXPECT_FALSE(c->OverlapPoint({120, 220}));
}

}  // namespace
}  // namespace Engine
