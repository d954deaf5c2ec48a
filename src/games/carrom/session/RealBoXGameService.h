#pragma once

#include "games/carrom/session/RealGameService.h"

namespace Korvell::Games::Carrom {

// Best of three ("classic_bo3", real and free tables): the round and its count on
// "stime", the round-start popup, the round scores and the status dialog between rounds
// with its countdown ("BoxStatusTimer"); "result" and "rcona" close the dialogs.
class RealBoXGameService final : public RealGameService {
  public:
    void PostExecuteSTimeBroadcast(const Cmd& command) override;
    void PostExecuteGamestartBroadcast(const Cmd& command, bool isRefresh) override;
    void PostExecuteStatusBroadcast(const Cmd& command) override;
    void PostExecuteResultBroadcast(const Cmd& command) override;
    void PostExecuteRConAck(const Cmd& command) override;
};

}  // namespace Korvell::Games::Carrom
