/*
 * Tests how shared objects are found, made and released, along with shared coroutine waits and the
 * star thresholds. Singleton looks up a live component, or builds one from a registered template
 * when the class carries a descriptor; SingleInstance relies on the class to register itself in
 * Awake and clear itself in OnDestroy. Destroy is followed by a frame before the tests look again,
 * and the end of an Application also releases what it held.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "game/content/GameConfig.h"
#include "game/core/Yielders.h"
#include "game/util/Singleton.h"

using namespace Engine;

namespace {
class Plain final : public Singleton<Plain> {};

class FromTemplate final : public Singleton<FromTemplate> {
public:
    // The path must equal the key given to Resources::Register, since Instance finds the template
    // by it.
    static constexpr SingletonAttribute Attribute{"Test/FromTemplate", true};
    int awakeCalls = 0;

protected:
    void OnAwake() override { ++awakeCalls; }
};

TEST(SingletonTest, FindsTheLiveObjectAndDestroysCopies) {
    Application app;
    auto* first = GameObject::Create("one")->AddComponent<Plain>();
    EXPECT_EQ(Plain::Instance(), first);
    Ref<GameObject> second(GameObject::Create("two"));
    second->AddComponent<Plain>();  // a second copy destroys itself on creation
    app.RunFrame();
    EXPECT_FALSE(second);
    EXPECT_EQ(Plain::Instance(), first);
    Object::Destroy(first->gameObject());
    app.RunFrame();
    EXPECT_FALSE(Plain::Instantiated());
    EXPECT_EQ(Plain::Instance(), nullptr);  // no descriptor: nothing is made
}

// Registers as the game's managers do: on creation, gone on destruction.
class Registered final : public Behaviour, public SingleInstance<Registered> {
protected:
    void Awake() override { RegisterInstance(); }
    void OnDestroy() override { ClearInstance(); }
};

TEST(SingleInstanceTest, TheNewestIsReachedAndAnOlderOneGoingLeavesItRegistered) {
    Application app;
    auto* old = GameObject::Create("old")->AddComponent<Registered>();
    EXPECT_EQ(Registered::Instance(), old);
    auto* replacement = GameObject::Create("new")->AddComponent<Registered>();  // a scene loaded again
    EXPECT_EQ(Registered::Instance(), replacement);
    // The old object's OnDestroy also calls ClearInstance, which must leave the registration alone
    // because it now belongs to the replacement.
    Object::Destroy(old->gameObject());
    app.RunFrame();
    EXPECT_EQ(Registered::Instance(), replacement);
    Object::Destroy(replacement->gameObject());
    app.RunFrame();
    EXPECT_EQ(Registered::Instance(), nullptr);
    EXPECT_FALSE(Registered::Instantiated());

    // Not destroyed here, so the end of the Application has to clear it; the next test, which
    // follows in gtest's default order, looks for a leftover.
    auto* last = GameObject::Create("last")->AddComponent<Registered>();
    ASSERT_EQ(Registered::Instance(), last);
}  // the application goes with every object in it: nothing stays registered

TEST(SingleInstanceTest, NothingStaysRegisteredOnceItsApplicationEnds) {
    EXPECT_EQ(Registered::Instance(), nullptr);
}

TEST(SingletonTest, MakesOneFromItsTemplateWhenNoneExists) {
    Application app;
    Template tpl("FromTemplate", [](Transform* parent) {
        auto* go = GameObject::Create("x", parent);
        go->AddComponent<FromTemplate>();
        return go;
    });
    Resources::Register("Test/FromTemplate", &tpl);
    // The first call builds the object, wakes it once and renames it from x to the class name; the
    // second call returns the same one.
    FromTemplate* made = FromTemplate::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->awakeCalls, 1);
    EXPECT_EQ(made->gameObject()->name(), "(anonymous namespace)::FromTemplate");
    EXPECT_EQ(FromTemplate::Instance(), made);
    // The template is local to this test, so its entry is removed before it goes out of scope.
    Resources::Unregister("Test/FromTemplate");
}

TEST(YieldersTest, SharesWaitsPerRoundedHundredth) {
    // Addresses are compared because times that round alike share one wait object: 0.092 and 0.09
    // both become 9 hundredths, while 0.1 becomes 10.
    EXPECT_EQ(&Kestrel::Yielders::Get(0.092f), &Kestrel::Yielders::Get(0.09f));
    EXPECT_NE(&Kestrel::Yielders::Get(0.1f), &Kestrel::Yielders::Get(0.09f));
    EXPECT_FLOAT_EQ(Kestrel::Yielders::Get(3.91304f).seconds, 3.91f);
    EXPECT_FLOAT_EQ(Kestrel::Yielders::Round(0.125f), 0.12f);  // half to even
    EXPECT_EQ(&Kestrel::Yielders::GetRealTime(2.6f), &Kestrel::Yielders::GetRealTime(2.601f));
}

class Host : public Behaviour {};

TEST(YieldersTest, SharedWaitsTimeEachRoutineOnItsOwn) {
    Application app;
    auto* host = GameObject::Create("h")->AddComponent<Host>();
    int64_t a = -1, b = -1;
    // The lambda captures nothing, so the routine does not depend on the lambda object; it does
    // write through the reference, so a and b must outlive it.
    auto waiter = [](int64_t& out) -> Routine {
        co_await Kestrel::Yielders::Get(0.5f);
        out = Time::frameCount();
    };
    host->StartCoroutine(waiter(a));
    app.RunFrames(10);
    host->StartCoroutine(waiter(b));
    app.RunFrames(60);
    // A 0.5 second wait takes 30 frames here: the first routine starts at frame 0 and ends at 30,
    // the second starts at 10 and ends at 40, although both await the same object.
    EXPECT_EQ(a, 30);
    EXPECT_EQ(b, 40);
}

TEST(GameConfigTest, StarThresholds) {
    using Kestrel::Database::Difficult;
    using Kestrel::Utils::GameConfig;
    EXPECT_FLOAT_EQ(GameConfig::GetRateStarByDiff(3, Difficult::HARD), 0.95f);
    EXPECT_FLOAT_EQ(GameConfig::GetRateStarByDiff(1, Difficult::EASY), 0.25f);
    EXPECT_FLOAT_EQ(GameConfig::GetRateStarByDiff(0, Difficult::NORMAL), 0.35f);
    // A difficulty made by casting 7 still yields a threshold instead of failing.
    EXPECT_FLOAT_EQ(GameConfig::GetRateStarByDiff(2, static_cast<Difficult>(7)), 0.5f);
}
}  // namespace
