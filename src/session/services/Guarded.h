#pragma once

#include <functional>
#include <string_view>

namespace Korvell::Session {

// Runs an action and logs what it throws ("<what> failed: <reason>"), so nothing leaves
// a listener callback, a handler or a host hook. Any thread.
class Guarded {
  public:
    static void Run(std::string_view what, const std::function<void()>& action);
};

}  // namespace Korvell::Session
