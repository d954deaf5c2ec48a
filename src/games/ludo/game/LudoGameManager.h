#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/popups/IPopupHost.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "games/ludo/game/LudoMatchAnswers.h"
#include "games/ludo/launcher/ILudoGameEntry.h"
#include "games/ludo/launcher/Table.h"
#include "games/ludo/session/ILudoGameManager.h"
#include "games/ludo/ui/popups/LudoPopupNames.h"
#include "session/match/MatchConnection.h"

namespace Korvell::Games::Ludo {

class BoardManager;
class DiceStageDriver;
class GameEncoder;
class GamePlayUIManager;
class ReportIssue;

// The one controller of a Ludo match on the client. The launcher hands it the table
// (Initialize); its match connection (the shared lifecycle: check-in or the host's
// cookie, the channel, winning a lost connection back, trips to the background, the
// return to the host) runs on Ludo's policy and asks it Ludo's answers (IMatchGame). It
// applies the session's operations (ILudoGameManager) to the table screen, the board and
// the dice, sends the player's actions through the table's encoder, and hands the match
// back to the host with a close request or the result record. A scene singleton
// (Instance); main thread.
//
// The session reaches it through a forwarding link that turns into a no-op once this
// component is destroyed, so a late dispatched call cannot touch a freed object.
class LudoGameManager : public Engine::Component, public ILudoGameEntry, public IPopupHost {
  public:
    static LudoGameManager* Instance();
    LudoGameManager();
    ~LudoGameManager() override;

    // Scene references.
    GamePlayUIManager* uiManager = nullptr;
    BoardManager* boardManager = nullptr;
    DiceStageDriver* recordableDiceManager = nullptr;  // optional: rolls show at once without it
    ReportIssue* reportIssueScreen = nullptr;          // optional

    // What the issue screen reports: the reported players, the issue and the comment.
    std::vector<std::string> reportFraud;
    std::string reportIssue;
    std::string reportComment;

    const Table& table() const { return gameTable; }
    const std::string& tableName() const { return tableName_; }
    // True while any popup of the table is open (board taps are ignored meanwhile).
    bool IsPopupOpen() const { return isPopupOpen; }
    // The generic popup the manager opened last (null once it closed).
    UI::LudoGenericPopup* GenericPopup() const { return genericPopup.get(); }

    // IPopupHost
    void SetPopupOpen(bool open) override { isPopupOpen = open; }
    const Common::BaseTable* CurrentTable() const override { return &gameTable; }
    void SendEmoji(const std::string& emojiId) override;

    // ILudoGameEntry
    void Initialize(const Table& table) override;
    void InitializePracticeTable(const Table& table);

    // The match's connection lifecycle (check-in, reconnection, background, return).
    Session::MatchConnection& Match() { return match_; }

    // Session operations (ILudoGameManager, forwarded by the link).
    void SetConnected(float counter, Table& table);
    void SetGameConfigData(const ConnectAckData& data);
    void ArrangeSeatsOnTable(Table& table);
    void ShowGameStartTimer(Table& table, int32_t count, bool show);
    void ShowGameTimer(Table& table, int32_t count, bool show);
    void StartGame(Table& table, bool isRefresh);
    void TurnChange(Table& table, const TurnChangeBroadcastData& data);
    void UpdateTurnTimer(float remaining, int32_t totalTime);
    void DiceRolled(const DiceRolledBroadcastData& data);
    void PawnMoved(const PawnMovedBroadcastData& data);
    void SeatCancel(Table& table, const std::string& leftPlayer, bool takeBackToLobby, PawnType pawnType);
    void ClosePlayer(Table& table, const std::string& leftPlayer, bool takeBackToLobby);
    void SetRconData(Table& table, const RConAckData& data);
    void FraudOnGame(Table& table, const FraudBroadcastData& data);
    void OnPlayerDisconnected(Table& table, const std::string& disconnectedPlayer);
    void SetResult(Table& table, const ResultBroadcastData& data);
    void ReceiveChatMessage(Table& table, const SendOrReceiveMessage& message);
    void OnNetworkStrengthUpdated(int32_t strength);
    void OnNodeMisMatch();
    void OnReFailed();
    void ChannelDisconnected();

    // Player actions.
    void SendRollDice();
    void SendMovePawn(int32_t pawnIndex);
    void SendPawnMovedA(const std::string& playerName, int32_t turnId, int32_t pawnIndex);
    // The quit question's answer: the "TPG_Client_LudoLeaveTable" event, and "Y" leaves.
    void OnQuitAnswer(bool leave);
    void LeaveTable() override;
    void SubmitReportAnIssue(std::function<void(const std::string&)> onSuccess,
                             std::function<void(const std::string&)> onFailure);

    // Helper for the screen (forwarded to the board).
    void ShowPawns(bool show);

    // Host records.
    void WriteLudoGameStatusCTEvent(std::string_view eventName, std::string_view message = {});
    void WriteLudoLeaveTableStatusCTEvent(std::string_view eventName, std::string_view status,
                                          std::string_view message = {});
    void WriteLudoThemeChangeCTEvent(std::string_view eventName, std::string_view theme,
                                     std::string_view message = {});
    void CloseOpenedPopUps();

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

  private:
    friend class LudoMatchAnswers;

    Engine::Routine ShowLocalRoll(DiceRolledBroadcastData data);
    std::shared_ptr<Table> Live() const;
    std::shared_ptr<const GameEncoder> Encoder() const;
    void Send(const std::string& frame);
    void EndWithNotice(const std::string& notice, std::string_view reason);
    void OpenGenericPopup(const std::string& title, const std::string& message, std::function<void()> onOkay);
    bool IsSelf(const std::string& name) const;

    Table gameTable;
    Engine::WeakRef<UI::LudoGenericPopup> genericPopup;
    bool isPopupOpen = false;
    std::string tableName_;
    bool initialized_ = false;
    bool isInstance_ = false;
    // Counts turn changes (and the result): a local roll still showing when its turn
    // is over must not reach the board.
    std::uint64_t turnSerial_ = 0;
    std::shared_ptr<ILudoGameManager> link_;
    LudoMatchAnswers answers_;
    Session::MatchConnection match_;
};

}  // namespace Korvell::Games::Ludo
