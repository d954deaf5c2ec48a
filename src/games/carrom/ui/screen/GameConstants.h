#pragma once

namespace Korvell::Games::Carrom {

// The Carrom table screen's texts. Some are kept for the server's and the host's
// vocabulary but never shown (marked).
struct GameConstants {
    static constexpr const char* CHANNEL_DISCONNECTED = "Oops. You have been disconnected.\nTrying to reconnect.";
    static constexpr const char* WAIT_FOR_DISCONNECTED_OPPONENT_TO_RECONNECT = "Opponent Disconnected! Please wait.";
    static constexpr const char* OPPONENT_DISCONNECTED = "Opponent Disconnected!";
    static constexpr const char* WAIT_FOR_OPPONENT_TO_JOIN = "Your opponent should join in";
    static constexpr const char* WAIT_FOR_OPPONENT_TO_JOIN_AFTER_TIMER_ENDS = "Opponent Failed To Join";
    static constexpr const char* GAME_STARTING_IN = "The Game is starting in";
    static constexpr const char* WAIT_FOR_OPPONENT_RESPONSE = "Waiting for opponent's response.";  // not shown
    static constexpr const char* OPPONENT_JOINED = "Opponent joined successfully.";               // not shown
    static constexpr const char* OPPONENT_LEFT = "Opponent left the table.";
    static constexpr const char* PLAYER_CONNECTED = "Connected.";  // not shown
    static constexpr const char* YOUR_TURN_FIRST = "You are breaking, good luck!";
    static constexpr const char* YOU_ARE_White = "You are white";   // not shown
    static constexpr const char* YOU_ARE_BLACK = "You are black";   // not shown
    static constexpr const char* YOUR_TURN = "Your Turn.";          // not shown
    static constexpr const char* OPPONENTS_TURN = "Opponent's Turn.";  // not shown
    static constexpr const char* TIME_UP = "Time's up";             // not shown
    static constexpr const char* LOADING = "LOADING...";
    static constexpr const char* WINCONDITION = "First Player to Achieve ";
};

}  // namespace Korvell::Games::Carrom
