#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace Korvell::Engine {

// Runs a callback of game code or of an outside caller so that what it throws ends that
// callback only: the failure is logged as "<what> failed: <reason>" (or "<what> failed"
// for a throw that is no std::exception) through `log`, and Run returns false. The one
// guard of the module: frame phases, input handlers, physics callbacks, listener and
// host hooks all go through it. A template, so hot paths pay no std::function. Any
// thread (the log function must be safe where it is used).
class Guard {
  public:
    using Log = void (*)(std::string_view text);

    template <class Action>
    static bool Run(std::string_view what, Action&& action, Log log) {
        try {
            action();
            return true;
        } catch (const std::exception& e) {
            Report(log, what, e.what());
        } catch (...) {
            Report(log, what, nullptr);
        }
        return false;
    }

    // The engine log's error line.
    static void EngineError(std::string_view text);

  private:
    static void Report(Log log, std::string_view what, const char* reason);
};

}  // namespace Korvell::Engine
