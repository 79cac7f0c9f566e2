/*
 * Declares the calls for loading a page of further games by offset and limit, showing and hiding
 * it, and asking about its state.
 */
#pragma once
// The more-games slot of the registry; no service of this game fills it.
#include <functional>
#include <string>

#include "game/services/INimboService.h"

namespace CorvidTeam::Sdk::Services::Interfaces {

class IMoreGamesManager : public INimboService {
public:
    // Four of these callbacks share the type void(), so a swapped pair compiles without complaint;
    // only the failure and reward callbacks are told apart by their parameters.
    virtual void RegisterListener(std::function<void()> onLoaded,
                                  std::function<void(int, std::string)> onFailedToLoad,
                                  std::function<void()> onOpened, std::function<void()> onClosed,
                                  std::function<void()> onLeavingApplication,
                                  std::function<void(int)> onGetReward) = 0;
    virtual void LoadMoreGames(int offset, int limit, bool isRefresh) = 0;
    virtual bool ShowMoreGames() = 0;
    virtual bool HideMoreGames() = 0;
    virtual bool IsMoreGamesShowing() = 0;
    virtual bool IsMoreGamesLoading() = 0;
    virtual bool OnBack() = 0;
};

}  // namespace CorvidTeam::Sdk::Services::Interfaces
