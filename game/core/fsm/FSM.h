#pragma once
// A small general-purpose finite state machine. It is not a scene object: its owner drives
// Update, UpdateLate and UpdateFixed. Misuse is logged and otherwise ignored.
#include <map>
#include <memory>
#include <string>

#include "game/core/fsm/FSMAction.h"
#include "game/core/fsm/FSMState.h"

namespace Common::FSM {

class FSM {
public:
    explicit FSM(std::string name) : name_(std::move(name)) {}
    virtual ~FSM() = default;

    FSMState* AddState(int id);
    void Start(int stateId);
    void ChangeToState(FSMState* state);
    void EnterState(FSMState* state);
    void Update();
    void UpdateLate();
    void UpdateFixed();
    void SendEvent(int eventId);
    int GetCurrentState() const { return currentState_->GetId(); }
    FSMState* CurrentState() const { return currentState_; }
    const std::string& Name() const { return name_; }

private:
    enum class Pass { Enter, Exit, Update, UpdateLate, UpdateFixed };
    void RunPass(FSMState* state, Pass pass);
    std::string name_;
    FSMState* currentState_ = nullptr;
    std::map<int, std::unique_ptr<FSMState>> stateMap_;
};

}  // namespace Common::FSM
