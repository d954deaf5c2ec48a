#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/ludo/DiceSource.h"
#include "devserver/ludo/LudoRules.h"
#include "devserver/rooms/GameRoom.h"
#include "devserver/server/ServerOptions.h"

namespace Korvell::DevServer::Ludo {

// One Ludo table, speaking the server side of the session: connect and seats,
// the start countdown, turns (roll, move, move acknowledgement, time-outs and
// skips), leaving, chat, refresh, reconnection, disconnection notices and the
// result. Bots fill seats when asked. Dice values and bot pauses come from `dice`,
// which the server's Ludo rooms share. Runs on the server's I/O thread only.
class LudoRoom : public GameRoom {
  public:
    LudoRoom(RoomHost& host, DiceSource& dice, const ServerOptions& options, std::string gameId,
             std::string gameType, int players, std::string cookie);
    ~LudoRoom() override;

    const std::string& GameId() const override { return gameId_; }
    const std::string& Cookie() const override { return cookie_; }
    bool Finished() const override { return stage_ == Stage::Over; }

    void OnFrame(PeerId peer, const Session::InboundMessage& message) override;
    void OnPeerClosed(PeerId peer) override;

    std::optional<PeerId> PeerOf(std::string_view playerName) const override;
    std::vector<PeerId> Peers() const override;
    void SendNotice(PeerId peer, FaultNotice notice) override;
    std::string Describe() const override;

  private:
    enum class Stage { Waiting, Countdown, Playing, Over };
    struct SeatEntry {
        std::string name;
        std::string profilePic;
        PeerId peer = 0;  // 0 while not connected
        bool bot = false;
        bool left = false;  // closed or dropped for good before the start
        TimerId reconnectTimer = 0;
    };

    void OnConnect(PeerId peer, std::string_view body);
    void OnReconnect(PeerId peer, std::string_view body);
    void OnRoll(PeerId peer, std::string_view body);
    void OnMove(PeerId peer, std::string_view body);
    void OnMoveAck(PeerId peer, std::string_view body);
    void OnTurnTimeOut(PeerId peer, std::string_view body);
    void OnClose(PeerId peer);
    void OnChat(PeerId peer, std::string_view body);
    void OnRefresh(PeerId peer);
    void SendReconnectAck(PeerId peer);

    void AddBots();
    void BroadcastSeats();
    void BeginCountdown();
    void StartMatch();
    void BeginTurn();
    void RollFor(int seat);
    void MoveFor(int seat, int pawnId);
    // Moves the turn on after the move-acknowledgement wait if no "pawnMovedA#" did.
    void ScheduleAdvanceWithoutAck();
    void SkipFor(int seat);
    void Advance();
    void LeaveSeat(int seat, EndCause cause);
    void SeatWaitOver();
    void SendResult();
    void ScheduleBot();

    void SendTurnChange(std::optional<PeerId> only);
    void Broadcast(const std::string& frame, PeerId except = 0);
    void SendError(PeerId peer, std::string_view what);
    int SeatOfPeer(PeerId peer) const;
    int SeatOfName(std::string_view name) const;
    int ColourOfSeat(int seat) const;
    double GameTimeLeft() const;
    double TurnTimeLeft() const;
    double SeatWaitLeft() const;
    void CancelTimer(TimerId& timer);
    void CancelAllTimers();
    std::string SeatsJson() const;

    RoomHost& host_;
    DiceSource& dice_;
    const ServerOptions options_;
    const std::string gameId_;
    const std::string cookie_;
    LudoRulesConfig config_;
    std::vector<SeatEntry> seats_;
    std::unique_ptr<LudoRules> rules_;  // made at the start
    Stage stage_ = Stage::Waiting;
    double createdAt_ = 0;
    double countdownAt_ = 0;
    double startedAt_ = 0;
    double turnStartedAt_ = 0;
    TimerId seatWaitTimer_ = 0;
    TimerId startTimer_ = 0;
    TimerId gameTimer_ = 0;
    TimerId turnTimer_ = 0;
    TimerId advanceTimer_ = 0;
    TimerId botTimer_ = 0;
    std::string resultFrame_;  // kept for players who come back after the end
};

}  // namespace Korvell::DevServer::Ludo
