#pragma once

#include "common/config/GameEnvConfig.h"
#include "common/debugger/Debug.h"
#include <chrono>
#include <string>

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "games/pool/launcher/PoolBuildConfig.h"

namespace Korvell::Engine {
class Text;
}

namespace Korvell::Games::Pool {

// Pool's environment configuration in the game scene, from the "pool" section of the
// scene content. Without a common configuration it serves tovik. Outside prod it shows
// the build clock: every frame while the label is active, the UTC date and time with
// its millisecond ("MM/dd/yyyy HH:mm:ss:mmm"); in prod the label is hidden. Main thread.
class PoolEnvConfig : public Common::Configuration::GameEnvConfig<PoolBuildConfig> {
  public:
    static constexpr const char* Section = "pool";
    PoolEnvConfig();

    Common::Debugger::LogLevel debugLogLevel = Common::Debugger::LogLevel::All;
    Engine::Text* gmtClockLabel = nullptr;

    // The clock's text for a moment (UTC).
    static std::string ClockText(std::chrono::system_clock::time_point now);

  protected:
    void OnConfigSet(bool isLogsEnabled) override;

  private:
    Engine::Routine RunClock();
    Engine::RoutineHandle clock_;
};

}  // namespace Korvell::Games::Pool
