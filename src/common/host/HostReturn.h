#pragma once

#include "common/host/EndGameResultForParentApp.h"
#include "engine/routines/RoutineHandle.h"

#include <functional>
#include <string>
#include <string_view>

namespace Korvell::Engine {
class Component;
}

namespace Korvell::Common {

struct BaseTable;

// How a game manager hands the match back to the host. The waits run on the owner's
// frame clock as routines of `owner` (stopped with it). Main thread.
class HostReturn {
  public:
    // Builds the close request from the table and the reason now, and sends it with
    // GoBackToPlatformWithData `afterSeconds` later. With no table nothing is sent (the
    // builder logs it) and the handle is invalid.
    static Engine::RoutineHandle GoBackToPlatform(Engine::Component& owner, float afterSeconds,
                                                  const BaseTable* table, std::string_view reason);

    // Sends `statusEvent` (the game's "GAME_RESULT" status event, already built) at
    // once; 1 s later builds the result record with `buildRecord`, and 3 s after that
    // sends it with GoBackToPlatformWithData.
    static Engine::RoutineHandle SendResult(Engine::Component& owner, std::string statusEvent,
                                            std::function<EndGameResultForParentApp()> buildRecord);

    static constexpr float kBuildResultAfter = 1.0f;
    static constexpr float kSendResultAfter = 3.0f;
};

}  // namespace Korvell::Common
