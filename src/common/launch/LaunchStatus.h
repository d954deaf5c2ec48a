#pragma once

#include <string>
#include <string_view>

namespace Korvell::Common {

// The status text the launch shows on the loading overlay ("Loading...",
// "Connecting..."): shown on the scene's OverlayMessage when there is one, logged, and
// kept as the last text shown. Main thread.
class LaunchStatus {
  public:
    static void Show(std::string_view text);
    static const std::string& Current();
    static void Reset();
};

}  // namespace Korvell::Common
