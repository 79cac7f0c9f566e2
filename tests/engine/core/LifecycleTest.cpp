/*
 * Steps an Application frame by frame and checks which lifecycle calls its behaviours get, in what
 * order and how often, then how transforms are searched and re-parented. Recorder components
 * append "tag.Call" entries to one global log, which the tests compare with expected sequences.
 * Awake and OnEnable are logged as soon as a component is added to an active object, or when an
 * open BuildScope closes; Start, Update and LateUpdate come from running frames, which also carry
 * out queued destroys. The log outlives a test, so the fixture empties it first, and tests clear
 * it again to drop setup calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

using namespace Engine;

namespace {
// One log for every Recorder, so the order of calls between different objects can be checked too.
std::vector<std::string> g_calls;

class Recorder : public Behaviour {
public:
    // Read at the moment of each call: outside a BuildScope, Awake and OnEnable have already been
    // logged as "r" by the time a test can set another tag.
    std::string tag = "r";
    // Runs after the Update entry is pushed, so whatever the hook sets off is logged behind its
    // owner's own "Update".
    std::function<void()> onUpdate;

protected:
    void Awake() override { g_calls.push_back(tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag + ".Start"); }
    void Update() override {
        g_calls.push_back(tag + ".Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    Application app;
};

TEST_F(LifecycleTest, RunsEachStageInOrderOnce) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    app.RunFrames(2);
    // Only queues the object: it still gets a full Update and LateUpdate in the next frame before
    // OnDisable and OnDestroy, hence three update pairs for the 2 + 1 frames run.
    Object::Destroy(go);
    app.RunFrame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update",
                                                 "r.LateUpdate", "r.Update", "r.LateUpdate", "r.Update",
                                                 "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, AwakeRunsOnInactiveObjectsButStartWaitsForActivation) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    app.RunFrame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake"}));
    // Activation brings OnEnable and lets Start run in the next frame, but Awake is not repeated.
    go->SetActive(true);
    app.RunFrame();
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, ActivationFollowsTheHierarchy) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent->transform());
    auto* rec = child->AddComponent<Recorder>();
    // Drops the Awake and OnEnable already logged by AddComponent, leaving only what the switches
    // below cause.
    g_calls.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    child->SetActive(false);  // already inactive in the hierarchy: no second OnDisable
    parent->SetActive(true);  // child still off by itself
    child->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
    rec->SetEnabled(false);
    // Disabling twice logs once: the two earlier entries plus this OnDisable make the 3 expected
    // below.
    rec->SetEnabled(false);
    EXPECT_EQ(g_calls.back(), "r.OnDisable");
    EXPECT_EQ(g_calls.size(), 3u);
}

TEST_F(LifecycleTest, BuildScopeDefersAwakeUntilTheTreeIsWired) {
    Recorder* rec = nullptr;
    std::string seenTag;
    {
        BuildScope scope;
        auto* go = GameObject::Create("a");
        rec = go->AddComponent<Recorder>();
        EXPECT_TRUE(g_calls.empty());
        // Set before Awake has run, so the hook can already see it; the "wired" prefix in the log
        // proves the delay.
        rec->tag = "wired";
    }
    // No frame has run here: leaving the scope is itself what calls Awake and OnEnable.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"wired.Awake", "wired.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateIsDeferredToTheEndOfTheFrame) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    auto* ra = a->AddComponent<Recorder>();
    auto* rb = b->AddComponent<Recorder>();
    ra->tag = "a";
    rb->tag = "b";
    Ref<GameObject> refB(b);
    // Holds a raw pointer that dangles once the frame ends, so the hook has to be cleared before
    // another frame runs.
    ra->onUpdate = [b] { Object::Destroy(b); };
    app.RunFrame();
    // b still updates in the frame it was destroyed in, then goes.
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "b.Update"), g_calls.end());
    // The last entry of the whole frame, so the destroy comes after both objects' LateUpdate.
    EXPECT_EQ(g_calls.back(), "b.OnDestroy");
    EXPECT_FALSE(refB);
    g_calls.clear();
    ra->onUpdate = nullptr;
    app.RunFrame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingAParentTakesChildrenAndClearsHandles) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent->transform());
    auto* rec = child->AddComponent<Recorder>();
    Ref<Recorder> refRec(rec);
    Ref<GameObject> refChild(child);
    Object::Destroy(child);  // queued before its parent; must not be touched after the parent frees it
    Object::Destroy(parent);
    app.RunFrame();
    EXPECT_FALSE(refRec);
    EXPECT_FALSE(refChild);
    // The child is reached twice, by its own request and through its parent, yet OnDestroy must
    // run once.
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.OnDestroy"), 1);
}

TEST_F(LifecycleTest, UpdatesInCreationOrderAndNewcomersStartNextFrame) {
    auto* a = GameObject::Create("a")->AddComponent<Recorder>();
    a->tag = "a";
    Recorder* late = nullptr;
    a->onUpdate = [&] {
        // Creates a single newcomer; without the check every later frame would add another one and
        // the counts of "n" entries would grow.
        if (!late) {
            late = GameObject::Create("n")->AddComponent<Recorder>();
            late->tag = "n";
        }
    };
    app.RunFrame();
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "n.Update"), 0);
    app.RunFrame();
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "n.Start"), 1);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "n.Update"), 1);
}

TEST_F(LifecycleTest, SwitchingBehavioursDuringAPassKeepsCreationOrder) {
    std::vector<Recorder*> r;
    for (const char* tag : {"a", "b", "c", "d"}) {
        r.push_back(GameObject::Create(tag)->AddComponent<Recorder>());
        r.back()->tag = tag;
    }
    Recorder *a = r[0], *b = r[1], *c = r[2], *d = r[3];
    // Switched off before any frame, so b has not started yet; c has by the time the measured
    // frame runs. That is why b logs OnEnable and Start there, and c only OnEnable.
    b->SetEnabled(false);
    app.RunFrame();
    g_calls.clear();
    // One switched on after its turn waits for the next pass; one switched on before its turn
    // (starting first) and one switched off in time are met as they are then.
    a->onUpdate = [&] {
        c->SetEnabled(false);
        b->SetEnabled(true);
    };
    // By d's turn c's place in the Update pass has gone by, so c logs no Update in this frame, but
    // it is enabled in time for the LateUpdate pass.
    d->onUpdate = [&] { c->SetEnabled(true); };
    app.RunFrame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "c.OnDisable", "b.OnEnable", "b.Start",
                                                 "b.Update", "d.Update", "c.OnEnable", "a.LateUpdate",
                                                 "b.LateUpdate", "c.LateUpdate", "d.LateUpdate"}));
    // After the first one goes, the rest still run in their order.
    a->onUpdate = d->onUpdate = nullptr;
    Object::Destroy(a->gameObject());
    // Object a still updates in the frame that removes it, so this frame's log is thrown away and
    // the next one is compared.
    app.RunFrame();
    g_calls.clear();
    app.RunFrame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.Update", "c.Update", "d.Update", "b.LateUpdate",
                                                 "c.LateUpdate", "d.LateUpdate"}));
}

TEST_F(LifecycleTest, SiblingOrderAndFindByPath) {
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", root->transform());
    auto* b = GameObject::Create("b", root->transform());
    GameObject::Create("leaf", b->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 0);
    // Moves a from index 0 behind b, which makes b the first child.
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(root->transform()->GetChild(0), b->transform());
    // The path starts below the transform it is called on, so "root" is not part of it; a step
    // that matches nothing gives null.
    EXPECT_EQ(root->transform()->Find("b/leaf")->gameObject()->name(), "leaf");
    EXPECT_EQ(root->transform()->Find("b/nothing"), nullptr);
}

// Pooled copies keep their names while hidden: a path names the one on screen.
TEST_F(LifecycleTest, FindByPathPrefersAnActiveObjectOfTheName) {
    auto* root = GameObject::Create("root");
    auto* content = GameObject::Create("content", root->transform());
    auto* hidden = GameObject::Create("tab", content->transform());
    GameObject::Create("label", hidden->transform());
    auto* shown = GameObject::Create("tab", content->transform());
    auto* label = GameObject::Create("label", shown->transform());
    hidden->SetActive(false);
    // The hidden tab comes first among the siblings, so taking simply the first match would return
    // the wrong one.
    EXPECT_EQ(root->transform()->Find("content/tab"), shown->transform());
    EXPECT_EQ(root->transform()->Find("content/tab/label"), label->transform());
    // Only a hidden one has the rest of the path, or none is active: the first of the name.
    auto* only = GameObject::Create("only", hidden->transform());
    // The active tab has no "only" child, so the search must go back and try the hidden tab of the
    // same name.
    EXPECT_EQ(root->transform()->Find("content/tab/only"), only->transform());
    shown->SetActive(false);
    EXPECT_EQ(root->transform()->Find("content/tab"), hidden->transform());
    EXPECT_EQ(root->transform()->Find("content/tab/nothing"), nullptr);
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPosition) {
    auto* p = GameObject::Create("p");
    p->transform()->SetLocalPosition({100, 50});
    p->transform()->SetLocalScale({2, 2, 1});
    auto* c = GameObject::Create("c");
    c->transform()->SetPosition({300, 250});
    // Recomputes the local values to keep the world ones: x is (300 - 100) / 2 = 100 and y is (250
    // - 50) / 2 = 100. The parent's scale of 2 is cancelled by a local scale of 0.5, so the world
    // scale stays 1.
    c->transform()->SetParent(p->transform());
    EXPECT_FLOAT_EQ(c->transform()->localPosition().x, 100);
    EXPECT_FLOAT_EQ(c->transform()->localPosition().y, 100);
    EXPECT_FLOAT_EQ(c->transform()->position().x, 300);
    EXPECT_FLOAT_EQ(c->transform()->lossyScale().x, 1);
}
}  // namespace
