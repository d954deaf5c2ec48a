#pragma once

#include <string>
#include <string_view>

namespace Korvell::Common {

// The status text the launch shows on the loading overlay ("Loading...",
// "Connecting..."). Logged, and kept for the screen model. Main thread.
class LaunchStatus {
  public:
    static void Show(std::string_view text);
    static const std::string& Current();
    static void Reset();
};

}  // namespace Korvell::Common
