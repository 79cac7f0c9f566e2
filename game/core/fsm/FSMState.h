#pragma once
// A state: its id, the transitions it follows on events, and the actions it runs.
#include <map>
#include <vector>

namespace Common::FSM {

class FSM;
class FSMAction;

class FSMState {
public:
    FSMState(int id, FSM* owner) : id_(id), owner_(owner) {}

    void AddTransition(int eventId, FSMState* destination);
    FSMState* GetTransition(int eventId) const;
    void AddAction(FSMAction* action);
    bool RemoveAction(FSMAction* action);
    const std::vector<FSMAction*>& GetActions() const { return actions_; }
    void SendEvent(int eventId);
    int GetId() const { return id_; }
    FSM* owner() const { return owner_; }

private:
    int id_;
    FSM* owner_;
    std::map<int, FSMState*> transitionMap_;
    std::vector<FSMAction*> actions_;
};

}  // namespace Common::FSM
