#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "devserver/carrom/CarromRules.h"
#include "devserver/rooms/GameRoom.h"
#include "devserver/rooms/RoomReplies.h"
#include "games/carrom/protocol/Seat.h"
#include "devserver/server/ServerOptions.h"

namespace Korvell::DevServer::Carrom {

// One Carrom table, speaking the server's side of the session: connect and seats, the
// start countdown, turns (striker moves relayed as "strikermoved", the strike broadcast
// as "striked", the devices' "submitTurn" reports gathered and decided into the
// authoritative "turnfinished"), skips, best-of-three rounds with their status phase,
// leaving, chat, refresh, reconnection, disconnection notices and the result. A bot can
// take the second seat; it places, aims and strikes. Random draws (bot aims and pauses)
// come from `random`, which the server's Carrom rooms share, so a seed replays a match.
// Runs on the server's I/O thread only.
class CarromRoom : public GameRoom {
  public:
    CarromRoom(RoomHost& host, std::mt19937_64& random, const ServerOptions& options, std::string gameId,
               std::string gameType, std::string cookie);
    ~CarromRoom() override;

    const std::string& GameId() const override { return gameId_; }
    const std::string& Cookie() const override { return cookie_; }
    bool Finished() const override { return stage_ == Stage::Over; }

    void OnFrame(PeerId peer, const Session::InboundMessage& message) override;
    void OnPeerClosed(PeerId peer) override;

    std::optional<PeerId> PeerOf(std::string_view playerName) const override;
    std::vector<PeerId> Peers() const override;
    void SendNotice(PeerId peer, FaultNotice notice) override;
    std::string Describe() const override;

    // How far two devices' reports of one strike may differ (board units) and still agree.
    static constexpr float kAgreement = 0.05f;

  private:
    enum class Stage { Waiting, Countdown, Playing, Status, Over };
    struct SeatEntry {
        std::string name;
        std::string profilePic;
        PeerId peer = 0;
        bool bot = false;
        TimerId reconnectTimer = 0;
    };
    struct Report {
        std::vector<Wire::Coin> coins;
        bool strikerPocketed = false;
        Wire::CoinVector2 striker;
    };

    void OnConnect(PeerId peer, std::string_view body);
    void OnReconnect(PeerId peer, std::string_view body);
    void OnMoveStriker(PeerId peer, std::string_view body);
    void OnStrike(PeerId peer, std::string_view body);
    void OnSubmitTurn(PeerId peer, std::string_view body);
    void OnTurnTimeOut(PeerId peer);
    void OnClose(PeerId peer);
    void OnChat(PeerId peer, std::string_view body);
    void OnRefresh(PeerId peer);

    void BeginCountdown();
    void StartRound();
    void BeginTurn();
    void Strike(int seat, const Wire::CoinVector2& position, const Wire::CoinVector2& force);
    void Decide();
    void AfterTurn();
    void SendResult();
    void BotTurn();

    std::string StartFrame(std::string_view name) const;
    std::string TurnChangeFrame() const;
    void Broadcast(const std::string& frame, PeerId except = 0) { RoomReplies::Broadcast(host_, seats_, frame, except); }
    void SendError(PeerId peer, std::string_view what) { RoomReplies::Error(host_, peer, gameId_, what); }
    int SeatOfPeer(PeerId peer) const;
    int SeatOfName(std::string_view name) const;
    std::vector<Wire::Seat> SeatRecords() const;
    double Left(double length, double since) const;
    void Cancel(TimerId& timer);
    TimerId After(double seconds, std::function<void()> action);

    RoomHost& host_;
    std::mt19937_64& random_;
    const ServerOptions options_;
    const std::string gameId_;
    const std::string gameType_;
    const std::string cookie_;
    std::vector<SeatEntry> seats_;
    std::unique_ptr<CarromRules> rules_;
    Stage stage_ = Stage::Waiting;
    double createdAt_ = 0;
    double phaseAt_ = 0;  // when the countdown, the turn or the status phase began
    bool struck_ = false;  // the active player's strike is out; reports are awaited
    std::map<int, Report> reports_;  // by reporting seat
    std::array<TimerId, 6> timers_{};  // seat wait, start, turn, reports, bot, next
    std::string resultFrame_;
};

}  // namespace Korvell::DevServer::Carrom
