#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"
#include "games/carrom/board/BoardTable.h"
#include "games/carrom/board/SubmitTurnReport.h"
#include "games/carrom/board/TurnLayout.h"
#include "games/carrom/session/ICarromGameManager.h"
#include "games/carrom/session/Table.h"
#include "games/carrom/api/APIManager.h"
#include "games/carrom/launcher/CarromEnvConfig.h"
#include "games/carrom/session/ApplicationContainer.h"
#include "games/carrom/session/EncoderLocator.h"
// The match answers are a class template whose members call the encoder; clang
// instantiates them where the manager is declared, so the encoder must be complete here.
#include "games/carrom/session/GameEncoder.h"
#include "session/match/ContainerMatchGame.h"
#include "session/match/MatchConnection.h"

namespace Korvell::Games::Carrom {

class BoardManager;
class GameEncoder;
class ICarromTableScreen;
class StrikerManager;

// The one controller of a Carrom match on the client. The launcher hands it the table
// (Initialize); its match connection (the shared lifecycle: check-in, the channel,
// winning a lost channel back, trips to the background, the return to the host) runs on
// Carrom's policy and asks it Carrom's answers. It applies the session's operations
// (ICarromGameManager) to the table screen, the board and the striker: both devices
// watch every strike and report the settled board ("submitTurn") for the struck turn
// only; the server's "turnfinished" then sets scores and coin places on both. It sends
// the player's actions through the table's encoder, and hands the match back with a
// close request or the result record. A scene singleton (Instance); main thread.
//
// The session holds it through a pointer that is cleared when the component goes, so a
// call dispatched later is dropped instead of reaching a freed object.
using CarromMatchGame =
    Session::ContainerMatchGame<Table, ApplicationContainer, EncoderLocator, CarromEnvConfig, APIManager>;

class GameManager : public Engine::Component, public ICarromGameManager, private CarromMatchGame {
  public:
    static GameManager* Instance();
    GameManager();
    ~GameManager() override;

    // Scene references (each optional: what is missing is skipped and logged at start).
    ICarromTableScreen* uiManager = nullptr;
    BoardManager* boardManager = nullptr;
    StrikerManager* strikerManager = nullptr;

    const Table& table() const { return gameTable; }
    const std::string& tableName() const { return tableName_; }
    bool isFreeStyle() const { return isFreeStyle_; }
    Session::MatchConnection& Match() { return match_; }

    void Initialize(const Table& table);

    // ICarromGameManager
    void SetConnected(float counter, Table& table) override;
    void ArrangeSeatsOnTable(Table& table) override;
    void ShowGameStartTimer(Table& table, int32_t timerCount, bool show) override;
    void StartGame(Table& table, bool isRefresh) override;
    void TurnChange(Table& table, float turnTime) override;
    void SetTurnTimer(Table& table, float remainingTime, int32_t totalTurnTime) override;
    void SetOpponentStrikerData(Table& table, const StrikerEventData& strikerData) override;
    void SetStriked(Table& table, const StrikerEventData& strikerData) override;
    void SetTurnFinished(Table& table, const TurnFinishedBroadcastData& data) override;
    void SetResult(Table& table, const ResultBroadcastData& data) override;
    void SetRconData(Table& table, const RConAckData& data) override;
    void SeatCancel(Table& table, const std::string& leftPlayerName, bool goBack) override;
    void FraudOnGame(Table& table, const std::string& code, const std::string& message) override;
    void Disconnected(Table& table, const std::string& disconnectedPlayer) override;
    void ChannelDisconnected() override;
    void OnNetworkStrengthUpdated(int32_t strength) override;
    void ReceiveChatMessage(Table& table, const SendOrReceiveMessage& message) override;
    void OnReFailed() override;
    void ShowBoxGameStartTimer(float remainingTime, bool show) override;
    void UpdateBoxGameStartTimer(int32_t remainingTime, bool show) override;
    void ShowStatusDialog(const StatusBroadcastData& statusData) override;
    void HideStatusDialog() override;
    void SetRoundScore() override;
    void UpdateStatusTimer(float remainingTime, int32_t totalTime) override;
    void SetFreestyleUI() override;

    // Player actions.
    void LeaveTable();
    void SendEmoji(const std::string& emojiId);
    // The striker's frames and the board's report, through the table's encoder.
    void SendMoveStriker(const CoinVector2& position, const CoinVector2& force);
    void SendStrike(const CoinVector2& position, const CoinVector2& force);
    void SendSubmitTurn(const SubmitTurnReport& report);

    // What the board and the striker read of a table, and of a server layout.
    static BoardTable BoardTableOf(const Table& table);
    static TurnLayout LayoutOf(const TurnFinishedBroadcastData& data, float seed);

  protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;
    void Update() override;
    void OnDestroy() override;

  private:
    // Carrom's own answers to the match connection.
    void SendStatusEvent(std::string_view eventName, std::string_view message) override;
    void ShowUnavailable(std::function<void()> onOkay) override;
    void OnFocusChanged(bool inFocus) override;

    void WireBoard();
    void SendTurnSkippedEvent(const Table& table, const std::vector<Score>& scores);
    void Notice(const std::string& title, const std::string& message, std::function<void()> onOkay);
    void Vibrate();
    Engine::Routine HideOverlayAfter(float seconds);

    Table gameTable;
    bool isFreeStyle_ = false;
    std::string tableName_;
    bool initialized_ = false;
    bool isInstance_ = false;
    std::shared_ptr<ICarromGameManager> self_;  // what the session holds; cleared on destroy
    Session::MatchConnection match_;
};

}  // namespace Korvell::Games::Carrom
