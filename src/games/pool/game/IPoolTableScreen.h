#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/launch/GameDefinition.h"
#include "games/pool/protocol/GamePlayer.h"
#include "games/pool/protocol/ResultBroadcastData.h"
#include "games/pool/protocol/Score.h"
#include "games/pool/protocol/Seat.h"
#include "games/pool/protocol/TurnChangeBroadcastData.h"

namespace Korvell::Games::Pool {

struct Table;

// What the game manager shows on the Pool table screen; the screen implements it and
// the game manager works without one (every call is then skipped). Main thread.
class IPoolTableScreen {
  public:
    virtual ~IPoolTableScreen() = default;

    virtual void SetGameInfo(const Common::GameDefinition& gameDefinition) = 0;
    virtual void SetWaitingForOpponent(float counter) = 0;
    virtual void SetSeatsData(const std::vector<Seat>& seats, const GamePlayer& gamePlayer, bool withOpponent) = 0;
    virtual void SetStartTime(int32_t timerCount, int32_t startCount, bool show) = 0;
    virtual void GameInfoUI(bool show) = 0;
    virtual void ChangeTurn(const Table& table, const TurnChangeBroadcastData& turnData) = 0;
    virtual void SetPlayerTimer(const Table& table, float remainingTime, int32_t totalTurnTime) = 0;
    virtual void UpdateScore(const Table& table, const std::vector<Score>& scores) = 0;
    // The info line (removed by the screen after a while) and its immediate removal.
    virtual void ShowInfoText(const std::string& text) = 0;
    virtual void HideGameInfoTextImmediately() = 0;
    virtual void ShowMessageBubble(const std::string& text) = 0;
    virtual void ShowResult(const Table& table, const ResultBroadcastData& result) = 0;
    virtual void ShowFraudPopup(const std::string& code, const std::string& message) = 0;
    // A notice with one button.
    virtual void ShowNotice(const std::string& title, const std::string& message, const std::string& button,
                            std::function<void()> onButton) = 0;
    virtual void UpdateStrength(int32_t strength) = 0;
    virtual void ShowEmoji(const std::string& playerName, const std::string& contentId) = 0;
    // The local player struck: the prize, settings and chat popups close.
    virtual void ClosePopups() {}
    // The eight's pocket was called: the call-a-pocket prompt goes.
    virtual void PocketCalled() {}
    // The camera is fitted to the screen again (after a focus change).
    virtual void SetFov() {}
};

}  // namespace Korvell::Games::Pool
