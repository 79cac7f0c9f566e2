/*
 * Checks how the static SimplePool hands out, parks and reuses objects built from a Template. Each
 * test gets a live Application, two templates and a storage object whose transform is the parent
 * of pooled objects. Despawn queues an object under the template that made it, so a later Spawn of
 * that template takes from the queue before building anew. Destruction is completed by running a
 * frame, which is why some tests call RunFrame before looking at the result.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/core/SimplePool.h"
#include "game/core/TemplateStorage.h"

using namespace Engine;

namespace {
struct SimplePoolTest : ::testing::Test {
    Application app;
    Template note{"Note", [](Transform* parent) { return GameObject::Create("Note", parent); }};
    Template other{"Other", [](Transform* parent) { return GameObject::Create("Other", parent); }};
    GameObject* storage = nullptr;
    void SetUp() override {
        // The pool is static and outlives a single test, so it is emptied before a new storage
        // object takes over.
        SimplePool::ClearPool();
        storage = GameObject::Create("TemplateStorage");
        storage->AddComponent<Kestrel::TemplateStorage>();
    }
};

TEST_F(SimplePoolTest, ReusesReturnedObjectsFirstInFirstOut) {
    GameObject* a = SimplePool::Spawn(&note);
    GameObject* b = SimplePool::Spawn(&note);
    ASSERT_NE(a, b);
    EXPECT_EQ(a->transform()->parent(), storage->transform());
    SimplePool::Despawn(a);
    SimplePool::Despawn(b);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(SimplePool::GetStackCount(&note), 2);
    EXPECT_EQ(SimplePool::Spawn(&note), a);
    EXPECT_EQ(SimplePool::Spawn(&note), b);
    EXPECT_TRUE(a->activeSelf());
}

TEST_F(SimplePoolTest, DespawnTwiceQueuesOnceButStillParks) {
    GameObject* a = SimplePool::Spawn(&note);
    auto* elsewhere = GameObject::Create("elsewhere");
    SimplePool::Despawn(a);
    // Moving the parked object away shows that the second Despawn still reparents it to storage,
    // although it is already queued and the count stays 1.
    a->transform()->SetParent(elsewhere->transform());
    SimplePool::Despawn(a);
    EXPECT_EQ(SimplePool::GetStackCount(&note), 1);
    EXPECT_EQ(a->transform()->parent(), storage->transform());
}

TEST_F(SimplePoolTest, SkipsObjectsDestroyedWhileWaitingAndDestroysStrangers) {
    GameObject* a = SimplePool::Spawn(&note);
    GameObject* b = SimplePool::Spawn(&note);
    SimplePool::Despawn(a);
    SimplePool::Despawn(b);
    // The queue holds a, then b; with a destroyed, Spawn has to pass over it and return b.
    Object::Destroy(a);
    app.RunFrame();
    EXPECT_EQ(SimplePool::Spawn(&note), b);
    Ref<GameObject> stranger(GameObject::Create("stranger"));
    SimplePool::Despawn(stranger.Get());
    app.RunFrame();
    EXPECT_FALSE(stranger);
}

TEST_F(SimplePoolTest, PreloadFillsThePoolAndSpawnPlacesTheObject) {
    auto made = SimplePool::Preload(&other, 4);
    EXPECT_EQ(made.size(), 4u);
    EXPECT_EQ(SimplePool::GetStackCount(&other), 4);
    // The final false leaves the object inactive, yet position and rotation are still applied.
    GameObject* first = SimplePool::Spawn(&other, Vector3{10, 20, 0}, Vector3{0, 0, 90}, false);
    EXPECT_EQ(first, made[0]);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FLOAT_EQ(first->transform()->position().x, 10);
    EXPECT_FLOAT_EQ(first->transform()->eulerAngles().z, 90);
}

TEST_F(SimplePoolTest, ClearAllPoolTypeWarningsAndForgetting) {
    LogCapture log;
    // No pool exists for this template yet, so the call logs a warning and the count reads 0.
    SimplePool::ClearAllPoolType(&note);
    EXPECT_TRUE(log.Contains("not ct,eturn"));
    EXPECT_EQ(SimplePool::GetStackCount(&note), 0);
    GameObject* inUse = SimplePool::Spawn(&note);
    GameObject* waiting = SimplePool::Spawn(&note);
    SimplePool::Despawn(waiting);
    Ref<GameObject> waitingRef(waiting);
    SimplePool::ClearAllPoolType(&note);
    app.RunFrame();
    EXPECT_FALSE(waitingRef);
    // The object still in use goes back into the forgotten pool and is not reused.
    SimplePool::Despawn(inUse);
    EXPECT_NE(SimplePool::Spawn(&note), inUse);
}
}  // namespace
