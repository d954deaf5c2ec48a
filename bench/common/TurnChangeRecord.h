/*
 * Defines a nested record (a turn change holding players, each holding pawns) and a function that
 * fills it with fixed values. Every struct is followed by a Boost.Describe declaration, which lets
 * generic code walk its members by name without handwritten mapping. The sample uses no randomness
 * or clock, so each call gives the same record and runs can be compared.
 */
#pragma once

// A Ludo turn-change body as the benchmarks and the fuzzer use it: 4 players x 4 pawns.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Korvell::Bench {

struct PawnInfo {
    int32_t id = 0;
    int32_t currentIndex = 0;
    int32_t targetIndex = 0;
    int32_t score = 0;
    std::string color;
    bool isSafe = false;
};
// The member list is kept by hand: a field added to the struct but not here is invisible to code
// that walks the description. The empty parentheses say that there are no base classes, and the
// macro has to stand in the same namespace as the struct.
BOOST_DESCRIBE_STRUCT(PawnInfo, (), (id, currentIndex, targetIndex, score, color, isSafe))

struct Player {
    int32_t playerIndex = 0;
    std::string playerName;
    bool turnSkipped = false;
    int32_t remainingSkips = 0;
    int32_t turnsSkipped = 0;
    std::string message;
    int32_t turnScore = 0;
    int32_t scoreMultiplier = 0;
    std::vector<PawnInfo> pawns;
    int32_t score = 0;
    std::string assignedPawnType;
    bool isLeftTable = false;
    int32_t rank = 0;
    float winningAmount = 0;
    int32_t orderId = 0;
    int32_t pawnsReachedHome = 0;
    bool isWinner = false;
};
BOOST_DESCRIBE_STRUCT(Player, (),
                      (playerIndex, playerName, turnSkipped, remainingSkips, turnsSkipped, message, turnScore,
                       scoreMultiplier, pawns, score, assignedPawnType, isLeftTable, rank, winningAmount,
                       orderId, pawnsReachedHome, isWinner))

struct TurnChangeBroadcastData {
    std::string gameId;
    int32_t turnId = 0;
    std::string activePlayer;
    float maxTurnTime = 0;
    float remainingTime = 0;
    std::vector<Player> players;
    float gameTime = 0;
    bool isGameOver = false;
};
BOOST_DESCRIBE_STRUCT(TurnChangeBroadcastData, (),
                      (gameId, turnId, activePlayer, maxTurnTime, remainingTime, players, gameTime,
                       isGameOver))

inline TurnChangeBroadcastData SampleTurnChange() {
    static const char* const kColours[] = {"blue", "red", "green", "yellow"};
    TurnChangeBroadcastData tc;
    tc.gameId = "ludo-5e1f0c2a-7b7e-4c1d-9d0e-2f3a4b5c6d7e";
    tc.turnId = 37;
    tc.activePlayer = "player_2";
    tc.maxTurnTime = 15;
    tc.remainingTime = 14.5f;
    tc.gameTime = 412.75f;
    for (int p = 0; p < 4; ++p) {
        Player player;
        player.playerIndex = p;
        player.playerName = "player_" + std::to_string(p);
        // Together with the next line this keeps the two skip counts adding up to 3: players 0 and
        // 2 get 3 and 0, players 1 and 3 get 2 and 1.
        player.remainingSkips = 3 - p % 2;
        player.turnsSkipped = p % 2;
        // One player has a message and the others an empty string, so the text holds both cases.
        player.message = p == 1 ? "turn skipped" : "";
        player.turnScore = 6 * p;
        player.scoreMultiplier = 1;
        player.score = 120 + 17 * p;
        player.assignedPawnType = kColours[p];
        player.rank = p + 1;
        player.winningAmount = p == 0 ? 72.5f : 0;
        player.orderId = p;
        for (int i = 0; i < 4; ++i) {
            PawnInfo pawn;
            pawn.id = i;
            // The last pawn of each player gets -1, which puts a negative number in the data. The
            // others are spread out: player 2, pawn 1 gives 13 * 2 + 5 * 1 = 31.
            pawn.currentIndex = i == 3 ? -1 : 13 * p + 5 * i;
            // Always three past the current index, so 31 gives 34 and the -1 of the last pawn
            // gives 2.
            pawn.targetIndex = pawn.currentIndex + 3;
            pawn.score = 5 * i;
            pawn.color = kColours[p];
            pawn.isSafe = i % 2 == 0;
            player.pawns.push_back(pawn);
        }
        tc.players.push_back(player);
    }
    return tc;
}

}  // namespace Korvell::Bench
