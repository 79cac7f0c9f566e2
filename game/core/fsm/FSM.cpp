/*
 * Runs a state machine whose states hold lists of actions and a table from event ids to next
 * states. An event looks up the current state's transition, and ChangeToState then runs the exit
 * pass of the old state and the enter pass of the new one. The update calls run their own pass
 * over the current state, and all passes go through RunPass.
 */
#include "game/core/fsm/FSM.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Common::FSM {

std::string FSMAction::ToString() const {
    return fmt::format("FSMAction@{}", static_cast<const void*>(this));
}

void FSMState::AddTransition(int eventId, FSMState* destination) {
    // The first transition for an event stays; a second is logged and dropped.
    if (transitionMap_.count(eventId)) {
        Engine::Log::Error(fmt::format("state {0} already contains transition for {1}", id_, eventId));
        return;
    }
    transitionMap_[eventId] = destination;
}

FSMState* FSMState::GetTransition(int eventId) const {
    auto it = transitionMap_.find(eventId);
    return it == transitionMap_.end() ? nullptr : it->second;
}

void FSMState::AddAction(FSMAction* action) {
    if (std::find(actions_.begin(), actions_.end(), action) != actions_.end()) {
        Engine::Log::Warning("This state already contains " + action->ToString());
        return;
    }
    // A foreign owner only causes a warning, and the action is added all the same.
    if (action->owner() != this) Engine::Log::Warning("This state doesn't own " + action->ToString());
    actions_.push_back(action);
}

bool FSMState::RemoveAction(FSMAction* action) {
    FSMState* current = owner_ ? owner_->CurrentState() : nullptr;
    if (current) {
        // An action listed in the current state gets its OnExit before it is removed, so that it
        // can undo what it set up on entering.
        auto& currentActions = current->actions_;
        if (std::find(currentActions.begin(), currentActions.end(), action) != currentActions.end())
            action->OnExit();
    }
    // Searched only after OnExit, which may itself change the list and would invalidate an
    // iterator taken earlier.
    auto it = std::find(actions_.begin(), actions_.end(), action);
    if (it == actions_.end()) return false;
    actions_.erase(it);
    return true;
}

void FSMState::SendEvent(int eventId) {
    if (owner_) owner_->SendEvent(eventId);
}

FSMState* FSM::AddState(int id) {
    if (stateMap_.count(id)) {
        Engine::Log::Warning(fmt::format("The FSM already contains: {}", id));
        return nullptr;
    }
    // The machine owns its states; the raw pointer returned stays valid while the state remains in
    // the map.
    auto state = std::make_unique<FSMState>(id, this);
    FSMState* raw = state.get();
    stateMap_[id] = std::move(state);
    return raw;
}

void FSM::Start(int stateId) {
    // An unknown id leaves the current state untouched.
    auto it = stateMap_.find(stateId);
    if (it == stateMap_.end()) {
        Engine::Log::Warning(fmt::format("The FSM doesn't contain: {}", stateId));
        return;
    }
    ChangeToState(it->second.get());
}

void FSM::ChangeToState(FSMState* state) {
    if (currentState_) RunPass(currentState_, Pass::Exit);
    // Set between the two passes: RunPass compares against currentState_, so the new state must be
    // in place before its enter pass starts.
    currentState_ = state;
    RunPass(state, Pass::Enter);
}

// Runs the enter actions only; there is no exit pass and currentState_ does not change.
void FSM::EnterState(FSMState* state) {
    RunPass(state, Pass::Enter);
}

void FSM::Update() {
    if (currentState_) RunPass(currentState_, Pass::Update);
}
void FSM::UpdateLate() {
    if (currentState_) RunPass(currentState_, Pass::UpdateLate);
}
void FSM::UpdateFixed() {
    if (currentState_) RunPass(currentState_, Pass::UpdateFixed);
}

void FSM::SendEvent(int eventId) {
    // With no current state, or no transition for the event, nothing changes and a warning is
    // logged, showing -1 for a missing state.
    FSMState* target = currentState_ ? currentState_->GetTransition(eventId) : nullptr;
    if (target) {
        ChangeToState(target);
        return;
    }
    Engine::Log::Warning(fmt::format("The current state {0} of FSM {1} has no transition for event ",
                                     currentState_ ? currentState_->GetId() : -1, name_) +
                         std::to_string(eventId));
}

void FSM::RunPass(FSMState* state, Pass pass) {
    if (!state || state->GetActions().empty()) return;
    // Remembered so that the loop notices a change. If the second of three actions sends an event
    // that leads to another state during an update, the third is not updated.
    FSMState* remembered = currentState_;
    // The count is read again after each call: actions added during a pass run in it too.
    for (size_t i = 0; i < state->GetActions().size(); ++i) {
        if (currentState_ != remembered) return;  // an action changed the state: the pass ends
        FSMAction* action = state->GetActions()[i];
        switch (pass) {
            case Pass::Enter:
                action->OnEnter();
                break;
            case Pass::Exit:
                action->OnExit();
                break;
            case Pass::Update:
                action->OnUpdate();
                break;
            case Pass::UpdateLate:
                action->OnUpdateLate();
                break;
            case Pass::UpdateFixed:
                action->OnUpdateFixed();
                break;
        }
    }
}

}  // namespace Common::FSM
