#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Korvell::Apps {

// The development host's command line.
struct LauncherOptions {
    // A PNG of the frame at `atSeconds` (none: the last frame of the run).
    struct Screenshot {
        std::string path;
        std::optional<double> atSeconds;
    };
    struct AppState {
        double atSeconds = 0;
        std::string state;
    };

    std::optional<std::string> game, variant, name, room, cookie, env;
    std::optional<int> players;
    bool practice = false;
    std::optional<std::string> launchRecordFile;
    std::optional<std::string> configFile;
    std::optional<std::string> dataDir;
    std::optional<std::string> hostLog;  // "-" is standard output
    std::optional<std::string> contentPackage;
    bool headless = false;
    bool window = false;  // insist on a window (else one opens when a display is there)
    std::vector<Screenshot> screenshots;
    bool bot = false;             // the local player is played by LudoBot
    bool botIdle = false;         // the bot only confirms popups (never rolls)
    std::optional<int> botLeave;  // the bot leaves the table after this many own rolls
    bool exitOnFinal = false;
    double seconds = 0;  // 0: run until stopped
    std::vector<AppState> appStates;
    std::optional<std::string> recordFile;  // write a recording of the session
    std::optional<std::size_t> recordRing;  // ... keeping only about the newest N events
    std::optional<std::string> replayFile;  // replay a recording against a loopback stand-in
    bool paced = false;                     // replay at the recorded times
    std::optional<long long> until;         // replay up to this recorded event
    bool help = false;

    // Parses argv; on a malformed or unknown option returns nothing with `error` set.
    static std::optional<LauncherOptions> Parse(const std::vector<std::string>& args, std::string* error);
    static const char* Usage();
};

}  // namespace Korvell::Apps
