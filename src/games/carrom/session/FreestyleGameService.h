#pragma once

#include "games/carrom/session/RealGameService.h"

namespace Korvell::Games::Carrom {

// Freestyle ("freestyle_regular", real and free tables): every colour scores, so the
// coin values come with "stime" and a start assigns no coin colour; a start removes only
// the connect and start countdowns (a running turn clock goes on) and names the first
// player.
class FreestyleGameService final : public RealGameService {
  public:
    void PostExecuteSTimeBroadcast(const Cmd& command) override;
    void PostExecuteGamestartBroadcast(const Cmd& command, bool isRefresh) override;
};

}  // namespace Korvell::Games::Carrom
