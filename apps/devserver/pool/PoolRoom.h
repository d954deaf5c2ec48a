#pragma once

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "devserver/pool/PoolBot.h"
#include "devserver/pool/PoolRules.h"
#include "devserver/pool/PoolSeats.h"
#include "devserver/pool/PoolTableState.h"
#include "devserver/rooms/GameRoom.h"
#include "devserver/server/ServerOptions.h"

namespace Korvell::DevServer::Pool {

// One Pool table, speaking the server side of the session: connect and seats, the
// start countdown with the break seed, turns with the server's decisions (breaking
// turn, ball in hand, lowest-numbered ball, groups), the relay of aim, strike, called
// pocket and sync between the two players, the shot reports judged by PoolRules,
// skips, leaving, chat, refresh, reconnection, disconnection notices and the result.
// The server never simulates: the shooter's report (or, for a bot's shot, the watching
// device's) is the physics. Random draws come from `random`, which the server's Pool
// rooms share. Runs on the server's I/O thread only.
class PoolRoom : public GameRoom {
  public:
    // `shortRack`: a match shortened for tests (PoolRules).
    PoolRoom(RoomHost& host, std::mt19937_64& random, const ServerOptions& options, std::string gameId,
             std::string gameType, std::string cookie, int shortRack = 0);
    ~PoolRoom() override;

    // The chance that a bot's shot pockets its target.
    static constexpr double kBotPocketChance = 0.6;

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
    void OnConnect(PeerId peer, std::string_view body);
    void OnReconnect(PeerId peer, std::string_view body);
    void OnAim(PeerId peer, std::string_view body);
    void OnStrike(PeerId peer, std::string_view body);
    void OnCallPocket(PeerId peer, std::string_view body);
    void OnSync(PeerId peer, std::string_view body);
    void OnSubmitTurn(PeerId peer, std::string_view body);
    void OnTurnTimeOut(PeerId peer);
    void OnClose(PeerId peer);
    void OnChat(PeerId peer, std::string_view body);
    void OnRefresh(PeerId peer);
    void SendReconnectAck(PeerId peer);

    void BeginCountdown();
    void StartMatch();
    void BeginTurn();
    void SendTurnChange(std::optional<PeerId> only);
    void BotTurn();
    void FinishBotShot(const ShotReport& seen);
    void FinishShot(const ShotReport& report);
    void Skip();
    void SeatWaitOver();
    void SendResult();

    void SendError(PeerId peer, std::string_view what);
    bool HumanWatcherConnected() const;
    double SeatWaitLeft() const;
    void CancelTimer(TimerId& timer);
    void CancelAllTimers();
    std::string GameType() const;

    RoomHost& host_;
    std::mt19937_64& random_;
    const ServerOptions options_;
    const std::string gameId_;
    const std::string cookie_;
    const PoolVariant variant_;
    const int shortRack_;
    PoolSeats seats_;
    PoolTableState table_;
    std::unique_ptr<PoolRules> rules_;
    Stage stage_ = Stage::Waiting;
    float seed_ = 0;
    bool struck_ = false;              // the current turn's strike has been relayed
    std::optional<PoolBot::Plan> botShot_;  // a bot's strike waiting for the watching device's report
    double createdAt_ = 0;
    double countdownAt_ = 0;
    double turnStartedAt_ = 0;
    TimerId seatWaitTimer_ = 0;
    TimerId startTimer_ = 0;
    TimerId turnTimer_ = 0;
    TimerId botTimer_ = 0;
    std::string resultFrame_;
};

}  // namespace Korvell::DevServer::Pool
