#pragma once

#include <string>

#include "common/debugger/Debug.h"

namespace Korvell::Session {

// Log lines on the per-message path, built only when their kind is written: the text
// is made by `make` (a callable returning std::string) after the level check, so a
// quiet session does not pay for formatting (or masking) every frame. Any thread.
class SessionLog {
  public:
    using Level = Common::Debugger::LogLevel;

    static bool LogOn() {
        const Level level = Common::Debugger::Debug::GetLogLevel();
        return level == Level::Log || level == Level::All;
    }
    static bool WarningOn() {
        const Level level = Common::Debugger::Debug::GetLogLevel();
        return level == Level::Warning || level == Level::All;
    }

    template <class Make>
    static void Log(Make&& make) {
        if (LogOn())
            Common::Debugger::Debug::Log(make());
    }
    template <class Make>
    static void LogWarning(Make&& make) {
        if (WarningOn())
            Common::Debugger::Debug::LogWarning(make());
    }
};

}  // namespace Korvell::Session
