#pragma once
// One piece of behaviour run by a state: hooks for entering, each update and leaving.
#include <string>

namespace Common::FSM {

class FSMState;

class FSMAction {
public:
    explicit FSMAction(FSMState* owner) : owner_(owner) {}
    virtual ~FSMAction() = default;
    virtual void OnEnter() {}
    virtual void OnUpdate() {}
    virtual void OnUpdateLate() {}
    virtual void OnUpdateFixed() {}
    virtual void OnExit() {}
    FSMState* owner() const { return owner_; }
    // The text form used in the state machine's warnings.
    virtual std::string ToString() const;

private:
    FSMState* owner_;
};

}  // namespace Common::FSM
