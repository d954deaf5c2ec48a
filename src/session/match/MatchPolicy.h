#pragma once

#include <string>

#include "engine/platform/Screen.h"

namespace Korvell::Session {

// What differs between the games' connection lifecycles.
struct MatchPolicy {
    // Ludo: a load-balancer cookie in the launch record skips the check-in (the channel
    // opens on the configured address); Carrom and Pool always check in.
    bool launchCookieSkipsCheckIn = false;
    // Ludo sends "refresh#" on the return from the background on real-money tables only.
    bool refreshOnRealTablesOnly = false;
    // The overlay shown while a lost channel is won back.
    std::string disconnectedOverlay = "Oops. You have been disconnected.\nTrying to reconnect.";
    // How many reconnection lookups a lost channel gets before the match is given up
    // ("rf"); each wait before the next one is twice the last (1 s, 2 s, 4 s, at most
    // 8 s). 0: no bound, a fixed 1 s wait (Ludo).
    int maxReconnectAttempts = 0;
    // The table's orientation, set again on every focus change.
    Engine::ScreenOrientation orientation = Engine::ScreenOrientation::Portrait;
};

}  // namespace Korvell::Session
