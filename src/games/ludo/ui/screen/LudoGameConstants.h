/*
 * Holds the wording of the table screen as compile-time strings, so using them needs no object and
 * no set-up. Some are whole sentences and others are fragments to be joined to a name or a value,
 * and the spaces at their ends are part of the text.
 */
#pragma once

namespace Korvell::Games::Ludo {

// The table screen's fixed texts (info line, panels, hints).
struct LudoGameConstants {
    static constexpr const char* CHANNEL_DISCONNECTED =
        "Oops. You have been disconnected.\nTrying to reconnect.";
    // Begins with a space so that it can directly follow a name, as do the two other fragments
    // about an opponent disconnecting or leaving.
    static constexpr const char* WAIT_FOR_DISCONNECTED_OPPONENT_TO_RECONNECT = " disconnected! Please wait.";
    static constexpr const char* OPPONENT_DISCONNECTED = " disconnected!";
    static constexpr const char* WAIT_FOR_OPPONENT_TO_JOIN = "Your opponent should join in";
    static constexpr const char* WAIT_FOR_OPPONENT_TO_JOIN_AFTER_TIMER_ENDS = "Opponent Failed To Join";
    static constexpr const char* GAME_STARTING_IN = "The Game is starting in";
    static constexpr const char* WAIT_FOR_OPPONENT_RESPONSE = "Waiting for opponent's response.";
    static constexpr const char* OPPONENT_JOINED = "Opponent joined successfully.";
    static constexpr const char* OPPONENT_LEFT = " left the table.";
    static constexpr const char* PLAYER_CONNECTED = "Connected.";
    static constexpr const char* YOUR_TURN_FIRST = "You are starting, good luck!";
    static constexpr const char* YOUR_TURN = "Your Turn.";
    static constexpr const char* OPPONENTS_TURN = "Opponent's Turn.";
    static constexpr const char* TIME_UP = "Time's up";
    static constexpr const char* LOADING = "LOADING...";
    // Ends with a space, ready for the goal to be added after it.
    static constexpr const char* WINCONDITION = "First Player to Achieve ";
    static constexpr const char* THEMEIDENTIFIER = "ThemeIdentifier";
    static constexpr const char* GOTADDITIONALCHANCE = "You got an extra chance.";
    static constexpr const char* THREESIXESINAROW = "You can't roll three sixes in a row.";
    static constexpr const char* TURN_SKIPPED = "You missed a turn";
};

}  // namespace Korvell::Games::Ludo
