#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"
#include "games/pool/session/IPoolGameManager.h"
#include "games/pool/session/Table.h"
#include "session/match/IMatchGame.h"
#include "session/match/MatchConnection.h"

namespace Korvell::Games::Pool {

class CueControllerLink;
class GameEncoder;
class IPoolTableScreen;
namespace Gameplay {
class ICueControls;
class PoolTable;
}  // namespace Gameplay

// The one controller of a Pool match on the client. The launcher hands it the table
// (Initialize); its match connection (the shared lifecycle: check-in, the channel,
// winning a lost channel back, trips to the background, the return to the host) runs on
// Pool's policy (always check in, landscape). It applies the session's operations to the
// table (turns, strikes, snapshots, the server's end state), the cue and the screen,
// sends what the table reports through the table's encoder, and hands the match back
// with a close request or the result record. A scene singleton (Instance); main thread.
//
// The session holds it through a pointer that is cleared when the component goes, so a
// call dispatched later is dropped instead of reaching a freed object.
class GameManager : public Engine::Component, public IPoolGameManager, private Session::IMatchGame {
  public:
    static GameManager* Instance();
    GameManager();
    ~GameManager() override;

    // Scene references (the screen and the cue are optional).
    IPoolTableScreen* uiManager = nullptr;
    Gameplay::PoolTable* tableManger = nullptr;
    Gameplay::ICueControls* cueController = nullptr;
    // The cue controller's link, kept up to date with the table at every turn (optional).
    std::shared_ptr<CueControllerLink> cueLink;

    const Table& table() const { return gameTable; }
    const std::string& tableName() const { return tableName_; }
    bool IsPocketSelected() const { return isPocketSelected; }
    Session::MatchConnection& Match() { return match_; }

    void Initialize(const Table& table);
    void InitializePracticeTable(const Table& table) { gameTable = table; }

    // IPoolGameManager
    void SetConnected(float conATimer, Table& table) override;
    void ArrangeSeatsOnTable(Table& table) override;
    void ShowGameStartTimer(int32_t timerCount, int32_t startCount, bool show) override;
    void StartGame(Table& table, bool isRefresh) override;
    void PlayHideImmediateAnimation() override;
    void TurnChange(Table& table, const TurnChangeBroadcastData& turnData) override;
    void SetTurnTimer(Table& table, float remainingTime, int32_t totalTurnTime) override;
    void SetOpponentAimData(Table& table, const AimChangeEventData& aimData) override;
    void SetStriked(Table& table, const StrikeEventData& strikeData) override;
    void SetSynced(Table& table, const SyncEventData& syncData) override;
    void SetTurnFinished(Table& table, const TurnFinishedBroadcastData& data) override;
    void SetPocketCalled(Table& table, const CallPocketData& data) override;
    void SetResult(Table& table, const ResultBroadcastData& data) override;
    void SetRconData(Table& table, const RConAckData& data) override;
    void SeatCancel(Table& table, const std::string& leftPlayerName, bool takeBakToLobby) override;
    void FraudOnGame(Table& table, const std::string& code, const std::string& message) override;
    void Disconnected(Table& table, const std::string& disconnectedPlayer) override;
    void OnNetworkStrengthUpdated(int32_t strength) override;
    void ReceiveChatMessage(Table& table, const SendOrReceiveMessage& message) override;
    void OnReFailed() override;
    void ChannelDisconnected() override;

    // Player actions (the screen, the cue and the pockets).
    void LeaveTable();
    void SendEmoji(const std::string& emojiId);
    void SendAimChange(const AimChangeEventData& aim);
    void SendStrike(const StrikeEventData& strike);
    // A pocket tapped on the table.
    void TapPocket(int32_t pocketId);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

  private:
    // Session::IMatchGame
    Common::BaseTable& LocalTable() override { return gameTable; }
    Common::BaseTable* LiveTable() override { return Live().get(); }
    void Publish() override;
    std::string CheckInBody() override;
    std::string RefreshFrame() override;
    std::string ClientLogFrame(const std::string& data, const std::string& trigger) override;
    bool HasBuildConfig() const override;
    std::string SocketURL() const override;
    std::string ConfiguredCookie() const override { return {}; }
    void SetServer(const std::string& socketURL, const std::string& cookie) override;
    void CheckIn(const std::string& body, Session::RestClient::Success onSuccess,
                 Session::RestClient::Failure onFailed) override;
    void Reconnect(const std::string& body, Session::RestClient::Success onSuccess,
                   Session::RestClient::Failure onFailed) override;
    void SendStatusEvent(std::string_view eventName, std::string_view message) override;
    void ShowUnavailable(std::function<void()> onOkay) override;
    void OnFocusChanged(bool inFocus) override;

    void WireTable();
    void InfoText(const std::string& text);
    Engine::Routine HideOverlayAfter(float seconds);
    std::shared_ptr<Table> Live() const;
    std::shared_ptr<const GameEncoder> Encoder() const;
    void Send(const std::string& frame);
    void Release();

    Table gameTable;
    bool isPocketSelected = false;
    std::string tableName_;
    bool initialized_ = false;
    bool isInstance_ = false;
    std::uint64_t pauseListener_ = 0;
    std::shared_ptr<IPoolGameManager> self_;  // what the session holds; cleared on destroy
    Session::MatchConnection match_;
};

}  // namespace Korvell::Games::Pool
