#pragma once

#include <exception>
#include <memory>
#include <string>

#include "networking/websockets/Handler.h"
#include "session/handlers/HandlerLog.h"
#include "session/queue/SessionCommand.h"

namespace Korvell::Session {

// A message handler of any game: a name and one step of the game's service. Handle logs
// the name with the body, asks the game's locator for the table's service (by the
// command's service key and real-table flag) and calls the step. A game lists its
// handlers as `ServiceHandler<Its service, Its locator>` with the step. Main thread (the
// network strength also from the heartbeat's thread). A failure ends the one message:
// it is logged and nothing leaves Handle.
template <class TService, class TLocator>
class ServiceHandler : public Networking::Websockets::Handler {
  public:
    using Cmd = std::shared_ptr<SessionCommand>;
    using Step = void (TService::*)(const Cmd&);

    ServiceHandler(const char* name, Step step) : name_(name), step_(step) {}

    void Handle(const std::shared_ptr<Networking::Websockets::Command>& base) override {
        auto command = std::dynamic_pointer_cast<SessionCommand>(base);
        if (!command) {
            return;
        }
        try {
            HandlerLog::Received(name_, *command);
            Prepare(*command);
            auto service = TLocator::GetGameService(command->serviceType, command->isRealTable);
            if (!service) {
                return;
            }
            ((*service).*step_)(command);
        } catch (const std::exception& e) {
            HandlerLog::Failed(name_, *command, e.what());
        } catch (...) {
            HandlerLog::Failed(name_, *command, nullptr);
        }
    }

  protected:
    // Adjusts the command before the service sees it.
    virtual void Prepare(SessionCommand&) {}

  private:
    const char* name_;
    Step step_;
};

// The "rf" handler: clears the background mark first, so a reconnection failure is
// applied even in the background.
template <class TService, class TLocator>
class ReFailedHandler final : public ServiceHandler<TService, TLocator> {
  public:
    using ServiceHandler<TService, TLocator>::ServiceHandler;

  protected:
    void Prepare(SessionCommand& command) override { command.isInBackGround = false; }
};

}  // namespace Korvell::Session
