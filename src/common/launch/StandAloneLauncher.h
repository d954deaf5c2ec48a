#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Korvell::Common {

class Launcher;

// The development form that stands in for the host: the choices it restores from and
// stores in the settings ("sa_playername", "sa_roomcode", "sa_gamename", "sa_gametype",
// "sa_playerMode"), its checks, and the launch it hands to the Launcher. Main thread.
class StandAloneLauncher {
  public:
    struct Choices {
        std::string gameName = "Ludo";
        std::string gameVariant = "speed_regular";  // type and variant joined by "_"
        std::string playerName;
        std::string roomCode = "WED0001";
        std::int32_t playerMode = 2;
        std::string awsAlbCookie;
        bool isPracticeGame = false;
        std::string environment = "tovik";
        std::string assetBundlePath;
    };

    // The stored choices, with the defaults above for those never stored.
    static Choices Restore();
    // The variants the form offers for a game ("Carrom", "Pool", "Ludo"; any case).
    static std::vector<std::string> VariantsFor(std::string_view gameName);
    // `variant` when the game offers it, else the game's first variant (a variant stored
    // for another game is not carried over); `variant` for a game the form does not know.
    static std::string VariantFor(std::string_view gameName, const std::string& variant);
    // The player modes the form offers.
    static std::vector<std::int32_t> PlayerModes() { return {2, 4}; }

    // Checks the choices; returns the refusal text, or "" when they may be launched.
    static std::string Check(const Choices& choices);
    // Checks, stores the choices (the name lower-cased) and launches through
    // Launcher::LaunchGame. Returns the refusal text, or "" when launched.
    static std::string Launch(Launcher& launcher, const Choices& choices);
};

}  // namespace Korvell::Common
