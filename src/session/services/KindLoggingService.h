#pragma once

#include <string>
#include <string_view>

#include "session/services/KindLog.h"

namespace Korvell::Session {

// A game's service for one kind of table (real-money or free): the game's own steps
// with a log line naming the kind after "g" ("<Kind> - ExecuteG on Server: <table>") and
// after the connect acknowledgement ("<Kind> - PostExecuteConnectAck: <body>").
// `TService` has the virtual ExecuteG and PostExecuteConnectAck steps.
template <class TService>
class KindLoggingService : public TService {
  public:
    using Cmd = typename TService::Cmd;

    void ExecuteG(const Cmd& command) override {
        TService::ExecuteG(command);
        KindLog::AfterG(Kind(), command->tableID);
    }
    void PostExecuteConnectAck(const Cmd& command) override {
        TService::PostExecuteConnectAck(command);
        KindLog::AfterConnectAck(Kind(), command->data);
    }

  protected:
    // "RealGameService", "PlayGameService".
    virtual std::string_view Kind() const = 0;
};

}  // namespace Korvell::Session
