/*
 * Takes the place of the installed battle port while it lives: the constructor installs the object
 * and keeps the pointer Install returned, and the destructor installs that pointer again. Each
 * override checks its own std::function at the moment of the call, so a test may set, swap or
 * clear a handler mid-battle. What a handler returns reaches the caller unchanged.
 */
#pragma once
// The game's battle port with the requests a test wants to see or answer itself: a handler that
// is set takes the request, the others go on to the game as usual.
#include <functional>
#include <string>

#include "game/flow/GameBattlePort.h"

namespace Kestrel::Testing {

class ObservedBattlePort final : public Scenes::GameBattlePort {
public:
    std::function<void(const std::string&, Database::Difficult)> openUiWin, openUiLose;
    std::function<bool()> hasLobby;
    std::function<void(const std::string&)> showInterstitial;
    std::function<bool(std::function<void(int)>, const std::string&, bool)> showAdsReward;
    std::function<void()> showRatePopup;
    std::function<int(const std::string&, int)> remoteInt;

    ObservedBattlePort() : replaced_(BattlePort::Install(this)) {}
    ~ObservedBattlePort() override { BattlePort::Install(replaced_); }
    // A copy's destructor would install replaced_ while the original is still in use.
    ObservedBattlePort(const ObservedBattlePort&) = delete;
    ObservedBattlePort& operator=(const ObservedBattlePort&) = delete;

    void OpenUiWin(const std::string& song, Database::Difficult diff) override {
        // The qualified call skips virtual dispatch; a plain OpenUiWin here would call this
        // override again without end.
        openUiWin ? openUiWin(song, diff) : GameBattlePort::OpenUiWin(song, diff);
    }
    void OpenUiLose(const std::string& song, Database::Difficult diff) override {
        openUiLose ? openUiLose(song, diff) : GameBattlePort::OpenUiLose(song, diff);
    }
    bool HasLobby() override { return hasLobby ? hasLobby() : GameBattlePort::HasLobby(); }
    void ShowInterstitial(const std::string& placement) override {
        showInterstitial ? showInterstitial(placement) : GameBattlePort::ShowInterstitial(placement);
    }
    bool ShowAdsReward(std::function<void(int)> onRewarded, const std::string& placement,
                       bool isAutoLog) override {
        // Only one arm runs, so onRewarded is moved once; a handler receives the callback itself
        // and may keep it to pay later.
        return showAdsReward ? showAdsReward(std::move(onRewarded), placement, isAutoLog)
                             : GameBattlePort::ShowAdsReward(std::move(onRewarded), placement, isAutoLog);
    }
    void ShowRatePopup() override { showRatePopup ? showRatePopup() : GameBattlePort::ShowRatePopup(); }
    int RemoteInt(const std::string& key, int defaultValue) override {
        return remoteInt ? remoteInt(key, defaultValue) : GameBattlePort::RemoteInt(key, defaultValue);
    }

private:
    // Not owned: it must outlive this object, whose destructor hands it back to Install.
    BattlePort* replaced_;
};

}  // namespace Kestrel::Testing
