#pragma once

#include <string_view>

namespace Korvell::Recording {

// The recording file: JSON lines, the first a header, each further one an event. See
// ARCHITECTURE.md ("Recording and replay") for every field.
struct RecordingFormat {
    static constexpr std::string_view kFormat = "korvell-recording";
    static constexpr int kVersion = 1;

    // Event names ("e" of each line).
    static constexpr std::string_view kHeader = "header";
    static constexpr std::string_view kConfig = "config";          // the scene content the module read
    static constexpr std::string_view kLaunch = "launch";          // a host's launch record
    static constexpr std::string_view kLaunchForm = "launch.form"; // the development form's choices
    static constexpr std::string_view kBots = "bots";              // a development host's bot options
    static constexpr std::string_view kWsConnect = "ws.connect";
    static constexpr std::string_view kWsOpen = "ws.open";
    static constexpr std::string_view kWsCookies = "ws.cookies";
    static constexpr std::string_view kWsIn = "ws.in";
    static constexpr std::string_view kWsOut = "ws.out";
    static constexpr std::string_view kWsClose = "ws.close";    // the client closed the channel
    static constexpr std::string_view kWsClosed = "ws.closed";  // the socket ended (error or close)
    static constexpr std::string_view kRestRequest = "rest.request";
    static constexpr std::string_view kRestAnswer = "rest.answer";
    static constexpr std::string_view kHost = "host";
    static constexpr std::string_view kAppState = "app";
    static constexpr std::string_view kReachability = "reach";
    static constexpr std::string_view kPointer = "pointer";
    static constexpr std::string_view kEnd = "end";

    // Fields that carry the sender's wall clock: never compared.
    static bool IsVolatileKey(std::string_view key);
};

}  // namespace Korvell::Recording
