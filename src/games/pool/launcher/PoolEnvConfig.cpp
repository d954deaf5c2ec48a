/*
 * Applies Pool's environment settings once the configuration is set and runs the build clock as a
 * frame routine.
 */
#include "games/pool/launcher/PoolEnvConfig.h"

#include <cstdio>
#include <ctime>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Korvell::Games::Pool {

using Common::Configuration::BuildEnv;

PoolEnvConfig::PoolEnvConfig() : GameEnvConfig(Section, BuildEnv::tovik) {}

std::string PoolEnvConfig::ClockText(std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // The calendar fields stop at whole seconds, so the milliseconds come from the remainder:
    // 12345 ms since the epoch leaves 345.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    char text[48];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d:%03d", utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

void PoolEnvConfig::OnConfigSet(bool isLogsEnabled) {
    if (!isLogsEnabled) {
        debugLogLevel = Common::Debugger::LogLevel::None;
    }
    if (gmtClockLabel == nullptr) {
        return;
    }
    // Stopping the earlier routine first keeps a repeated call from running two clocks.
    StopRoutine(clock_);
    const bool show = activeEnv != BuildEnv::prod;
    // The label is activated before the routine starts, because RunClock ends as soon as it finds
    // the label inactive.
    gmtClockLabel->gameObject().SetActive(show);
    if (show) {
        clock_ = StartRoutine(RunClock());
    }
}

Engine::Routine PoolEnvConfig::RunClock() {
    while (gmtClockLabel != nullptr && gmtClockLabel->gameObject().activeInHierarchy()) {
        gmtClockLabel->text = ClockText(std::chrono::system_clock::now());
        co_await Engine::WaitForNextFrame{};
    }
}

}  // namespace Korvell::Games::Pool
