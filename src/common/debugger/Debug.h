#pragma once

#include <string>
#include <string_view>

namespace Korvell::Common::Debugger {

// Which kinds of line are written. A level selects kinds exactly, it is not a
// threshold: Error writes errors only, Log writes neither warnings nor errors.
enum class LogLevel { None = 0, Log = 1, Warning = 2, Error = 3, All = 4 };

// The module's logger. Safe to call from any thread. Nothing is written until the
// launch configuration sets a level (it starts as None). Each line carries the kind and
// a UTC timestamp: "[Warning] 2026-01-31T12:00:00.000Z text" in the engine log,
// "2026-01-31T12:00:00.000Z [Warning] text" in the log file. Auth token values in the
// text are masked (LogMasking), then long values and long lines are cut with a marker
// (LogBounds), before the line is written. Only the log is cut: callers hand the same
// text, whole, to wherever else it goes (the host, the socket).
class Debug {
  public:
    static void Log(std::string_view data);
    static void LogWarning(std::string_view data);
    static void LogError(std::string_view data);

    static void SetLogLevel(LogLevel level);
    static LogLevel GetLogLevel();

    // Additionally appends every written line to this file ("" turns it off), whatever
    // the engine log switches. Returns false when the file cannot be opened.
    static bool SetLogFile(const std::string& path);

    // Whether Debug's lines go to the engine log (Engine::Logger: stderr or its sink, and
    // silent while the engine log itself is switched off).
    static void SetEngineLogEnabled(bool enabled);
    static bool IsEngineLogEnabled();
};

}  // namespace Korvell::Common::Debugger
