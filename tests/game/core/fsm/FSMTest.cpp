/*
 * Tests the generic state machine: the order of enter and exit calls when an action changes state
 * while its own state is being entered, and the handling of wrong use. Probe actions append to a
 * shared log, which is compared with the expected sequence, while misuse is checked through
 * captured log messages and the state left behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/fsm/FSM.h"

using namespace Common::FSM;

namespace {
// Shared by the probes of all tests, so each test clears it before the part it compares.
std::vector<std::string> g_log;

class Probe : public FSMAction {
public:
    Probe(FSMState* owner, std::string tag, int eventOnEnter = -1)
        : FSMAction(owner), tag_(std::move(tag)), event_(eventOnEnter) {}
    void OnEnter() override {
        g_log.push_back(tag_ + ".enter");
        // The entry is logged before the event is sent, because SendEvent may run exits and
        // another state's enter before it returns. The default of -1 sends nothing, while 0 counts
        // as a real event.
        if (event_ >= 0) owner()->SendEvent(event_);
    }
    void OnExit() override { g_log.push_back(tag_ + ".exit"); }

private:
    std::string tag_;
    int event_;
};

TEST(FSMTest, AnActionThatChangesStateEndsThePass) {
    g_log.clear();
    FSM fsm("test");
    FSMState* s0 = fsm.AddState(0);
    FSMState* s1 = fsm.AddState(1);
    s0->AddTransition(5, s1);
    Probe a(s0, "A", 5), b(s0, "B"), c(s0, "C"), d(s1, "D");
    s0->AddAction(&a);
    s0->AddAction(&b);
    s0->AddAction(&c);
    s1->AddAction(&d);
    // Entering state 0 runs A, whose event 5 moves the machine to state 1 while that enter pass is
    // still under way.
    fsm.Start(0);
    // B and C never enter; the exit pass of the old state still runs over all its actions.
    EXPECT_EQ(g_log, (std::vector<std::string>{"A.enter", "A.exit", "B.exit", "C.exit", "D.enter"}));
    EXPECT_EQ(fsm.GetCurrentState(), 1);
}

TEST(FSMTest, MisuseIsLoggedAndIgnored) {
    Engine::LogCapture log;
    FSM fsm("Game FSM");
    FSMState* s0 = fsm.AddState(0);
    FSMState* s1 = fsm.AddState(1);
    FSMState* s2 = fsm.AddState(2);
    EXPECT_EQ(fsm.AddState(0), nullptr);
    EXPECT_TRUE(log.Contains("The FSM already contains: 0"));
    s0->AddTransition(1, s1);
    // The second target for event 1 is refused and the first one, s1, stays.
    s0->AddTransition(1, s2);
    EXPECT_TRUE(log.Contains("state 0 already contains transition for 1"));
    EXPECT_EQ(s0->GetTransition(1), s1);
    fsm.Start(9);
    EXPECT_TRUE(log.Contains("The FSM doesn't contain: 9"));
    fsm.Start(0);
    fsm.SendEvent(42);
    EXPECT_TRUE(log.Contains("The current state 0 of FSM Game FSM has no transition for event 42"));
    EXPECT_EQ(fsm.GetCurrentState(), 0);
    Probe foreign(s1, "F");
    // The probe belongs to s1, yet s0 logs this and still takes it. Only the repeated add below is
    // turned away, which is why the count ends at 1.
    s0->AddAction(&foreign);
    EXPECT_TRUE(log.Contains("This state doesn't own "));
    s0->AddAction(&foreign);
    EXPECT_TRUE(log.Contains("This state already contains "));
    EXPECT_EQ(s0->GetActions().size(), 1u);
    g_log.clear();
    EXPECT_TRUE(s0->RemoveAction(&foreign));  // in the current state: exits first
    EXPECT_EQ(g_log, (std::vector<std::string>{"F.exit"}));
    EXPECT_FALSE(s0->RemoveAction(&foreign));
}
}  // namespace
