/*
 * Calls the action on the caller's thread and turns an exception into one error line; an empty
 * action throws std::bad_function_call and is logged likewise.
 */
#include "session/services/Guarded.h"

#include <exception>
#include <string>

#include "common/debugger/Debug.h"

namespace Korvell::Session {

void Guarded::Run(std::string_view what, const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        Common::Debugger::Debug::LogError(std::string(what) + " failed: " + e.what());
    } catch (...) {
        Common::Debugger::Debug::LogError(std::string(what) + " failed");
    }
}

}  // namespace Korvell::Session
