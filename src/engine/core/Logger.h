#pragma once

#include <functional>
#include <string_view>

namespace Korvell::Engine {

enum class LogType { Log, Warning, Error };

// The engine's own log: engine faults (a throwing callback or routine, a corrupt settings
// file...) are written here, to stderr by default. Any thread. The launcher switches it
// off when the launch record disables logs; tests install a sink to see the lines.
class Logger {
  public:
    using Sink = std::function<void(LogType, std::string_view)>;

    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogType type, std::string_view text);

    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Replaces the writer (nullptr restores stderr). Called while no other thread logs.
    static void SetSink(Sink sink);
};

}  // namespace Korvell::Engine
