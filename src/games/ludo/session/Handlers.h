#pragma once

#include <memory>
#include <string>

#include "games/ludo/session/GameService.h"
#include "networking/websockets/Handler.h"

namespace Korvell::Games::Ludo {

// Ludo's message handlers, one per inbound message. Handle logs the handler's name with
// the body, asks ServiceLocator for the table's service and calls the message's execute
// step. They are stateless and trivially small, so they share this one header. Main
// thread (the network strength also from the heartbeat's thread). A failure ends the one
// message: it is logged and nothing leaves Handle.
class ServiceHandler : public Networking::Websockets::Handler {
  public:
    using Step = void (GameService::*)(const GameService::Cmd&);
    void Handle(const std::shared_ptr<Networking::Websockets::Command>& command) override;

  protected:
    ServiceHandler(const char* name, Step step) : name_(name), step_(step) {}
    // Adjusts the command before the service sees it.
    virtual void Prepare(GameCommand&) {}

  private:
    const char* name_;
    Step step_;
};

class ConAckHandler final : public ServiceHandler {
  public:
    ConAckHandler() : ServiceHandler("ConAckHandler", &GameService::ExecuteConnectAck) {}
};

class GHandler final : public ServiceHandler {
  public:
    GHandler() : ServiceHandler("GHandler", &GameService::ExecuteG) {}
};

class SeatsBroadcastHandler final : public ServiceHandler {
  public:
    SeatsBroadcastHandler() : ServiceHandler("SeatsBroadcastHandler", &GameService::ExecuteSeatsBroadcast) {}
};

class STimeBroadcastHandler final : public ServiceHandler {
  public:
    STimeBroadcastHandler() : ServiceHandler("STimeBroadcastHandler", &GameService::ExecuteSTimeBroadcast) {}
};

class GameStartBroadcastHandler final : public ServiceHandler {
  public:
    GameStartBroadcastHandler()
        : ServiceHandler("GameStartBroadcastHandler", &GameService::ExecuteGamestartBroadcast) {}
};

class RefreshHandler final : public ServiceHandler {
  public:
    RefreshHandler() : ServiceHandler("RefreshHandler", &GameService::ExecuteRefresh) {}
};

class TurnChangeBroadcastHandler final : public ServiceHandler {
  public:
    TurnChangeBroadcastHandler()
        : ServiceHandler("TurnChangeBroadcastHandler", &GameService::ExecuteTurnChangeBroadcast) {}
};

class DiceRolledBroadcastHandler final : public ServiceHandler {
  public:
    DiceRolledBroadcastHandler()
        : ServiceHandler("DiceRolledBroadcastHandler", &GameService::ExecuteDiceRolledBroadcast) {}
};

class PawnMovedroadcastHandler final : public ServiceHandler {
  public:
    PawnMovedroadcastHandler()
        : ServiceHandler("PawnMovedroadcastHandler", &GameService::ExecutePawnMovedBroadcast) {}
};

class DisconnectedBroadcastHandler final : public ServiceHandler {
  public:
    DisconnectedBroadcastHandler()
        : ServiceHandler("DisconnectedBroadcastHandler", &GameService::ExecuteDisconnected) {}
};

class ReceiveMessageHandler final : public ServiceHandler {
  public:
    ReceiveMessageHandler() : ServiceHandler("ReceiveMessageHandler", &GameService::ExecuteReceiveMessage) {}
};

class ReconnectAckHandler final : public ServiceHandler {
  public:
    ReconnectAckHandler() : ServiceHandler("ReconnectAckHandler", &GameService::ExecuteRConAck) {}
};

class SeatCancelBroadcastHandler final : public ServiceHandler {
  public:
    SeatCancelBroadcastHandler()
        : ServiceHandler("SeatCancelBroadcastHandler", &GameService::ExecuteSeatCancel) {}
};

class CloseAckHandler final : public ServiceHandler {
  public:
    CloseAckHandler() : ServiceHandler("CloseAckHandler", &GameService::ExecuteCloseAck) {}
};

class GameResultBroadcastHandler final : public ServiceHandler {
  public:
    GameResultBroadcastHandler()
        : ServiceHandler("GameResultBroadcastHandler", &GameService::ExecuteResultBroadcast) {}
};

class FraudBroadcastHandler final : public ServiceHandler {
  public:
    FraudBroadcastHandler() : ServiceHandler("FraudBroadcastHandler", &GameService::ExecuteFraud) {}
};

class TurnSkippedAckHandler final : public ServiceHandler {
  public:
    TurnSkippedAckHandler() : ServiceHandler("TurnSkippedAckHandler", &GameService::ExecuteTurnSkippedAck) {}
};

class NetworkSignalHandler final : public ServiceHandler {
  public:
    NetworkSignalHandler() : ServiceHandler("NetworkSignalHandler", &GameService::ExecuteNetworkSignal) {}
};

class NodeMisMatchHandler final : public ServiceHandler {
  public:
    NodeMisMatchHandler() : ServiceHandler("NodeMisMatchHandler", &GameService::ExecuteNodeMisMatch) {}
};

// Clears the background mark first: a reconnection failure is applied even in the background.
class RFHandler final : public ServiceHandler {
  public:
    RFHandler() : ServiceHandler("RFHandler", &GameService::ExecuteReFailed) {}

  protected:
    void Prepare(GameCommand& command) override { command.isInBackGround = false; }
};

// Logs the server's error text only.
class ErrorHandler final : public Networking::Websockets::Handler {
  public:
    void Handle(const std::shared_ptr<Networking::Websockets::Command>& command) override;
};

// The server accepted the cookie: send the connect message ("rcon#" once the channel
// has been acknowledged, "con#" before) with WriteInitialDataOn, then hide the overlay.
class AwsAlbCookieAckHandler final : public Networking::Websockets::Handler {
  public:
    void Handle(const std::shared_ptr<Networking::Websockets::Command>& command) override;
};

}  // namespace Korvell::Games::Ludo
