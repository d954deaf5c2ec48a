#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/launch/GameDefinition.h"
#include "games/carrom/protocol/Score.h"
#include "games/carrom/protocol/Seat.h"
#include "games/carrom/session/GamePlayer.h"
#include "games/carrom/session/Table.h"

namespace Korvell::Games::Carrom {

struct ResultBroadcastData;
struct StatusBroadcastData;

// What the game manager asks of the Carrom table screen. The real screen plugs in here;
// every call has a do-nothing default, so a partial screen (or none) still plays a
// match. Main thread.
class ICarromTableScreen {
  public:
    virtual ~ICarromTableScreen() = default;

    virtual void SetLoading() {}
    virtual void SetGameInfo(const Common::GameDefinition&) {}
    virtual void SetWaitingForOpponent(float /*counter*/) {}
    // The same with the table they are shown for (a real table shows its prize; a started
    // game hides the waiting text). By default the forms without the table.
    virtual void ShowGameInfo(const Table& table) { SetGameInfo(table.gameDefinition); }
    virtual void ShowWaitingForOpponent(float counter, const Table&) { SetWaitingForOpponent(counter); }
    // Both panels; the opponent's only once `showOpponent`.
    virtual void ShowSeats(const Table&, bool /*showOpponent*/) {}
    virtual void ShowGameStartTimer(const Table&, int32_t /*count*/, bool /*show*/) {}
    virtual void StartGame(const std::vector<Seat>&, const GamePlayer&, bool /*isFreeStyle*/) {}
    virtual void ChangeTurn(const Table&, float /*turnTime*/) {}
    virtual void SetPlayerTimer(float /*remaining*/, int32_t /*total*/) {}
    virtual void UpdateScore(const Table&, const std::vector<Score>&) {}
    virtual void ShowResult(const Table&, const ResultBroadcastData&) {}
    virtual void SetGameInfoText(const std::string& /*text*/, bool /*autoRemove*/) {}
    virtual void ClearInfoText() {}
    virtual void SetNetworkIndicators(int32_t /*strength*/) {}
    // The emoji library: an id the screen does not know is not shown.
    virtual bool HasEmoji(const std::string& /*emojiId*/) const { return false; }
    virtual void ShowEmoji(const std::string& /*playerName*/, const std::string& /*emojiId*/) {}
    // True while a popup covers the board (the striker takes no input meanwhile).
    virtual bool IsPopupOpen() const { return false; }

    // A notice with one button ("Game Unavailable", the fraud notice). Returns false when
    // the screen cannot show it; the manager then runs `onButton` itself.
    virtual bool ShowNotice(const std::string& /*title*/, const std::string& /*message*/,
                            const std::string& /*button*/, std::function<void()> /*onButton*/) {
        return false;
    }

    // The fraud notice; its one button runs `onOkay`. False when the screen cannot show
    // it (the manager then shows its plain notice).
    virtual bool ShowFraudPopup(const std::string& /*message*/, const std::string& /*code*/,
                                std::function<void()> /*onOkay*/) {
        return false;
    }

    // Best of three and freestyle.
    virtual void SetRoundScore(const Table&) {}
    virtual void ShowBoxGameStartTimer(const Table&, float /*remaining*/, bool /*show*/) {}
    virtual void UpdateBoxGameStartTimer(int32_t /*remaining*/, bool /*show*/) {}
    virtual void ShowStatusDialog(const Table&, const StatusBroadcastData&) {}
    virtual void HideStatusDialog() {}
    virtual void UpdateStatusTimer(float /*remaining*/, int32_t /*total*/) {}
    virtual void SetFreestyleUI() {}
};

}  // namespace Korvell::Games::Carrom
