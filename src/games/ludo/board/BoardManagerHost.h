#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "games/ludo/board/PawnType.h"

namespace Korvell::Games::Ludo {

// What the board manager asks of the rest of the table: the game manager's requests to
// the server, the pawn-choice popup, haptics and the practice manager's hooks. Each
// entry may be empty (then nothing happens). Main thread only.
struct BoardManagerHost {
    std::function<void(int pawnId)> sendMovePawn;
    std::function<void(const std::string& activePlayer, int turnId, int pawnId)> sendPawnMovedA;
    // Opens the choice popup at a screen point; the callback receives the chosen entry.
    std::function<void(Engine::Vector3 screenPoint, const std::vector<int>& scores, int count,
                       PawnType colour, std::function<void(int)> onChosen)>
        showScorePopUp;
    std::function<void()> hideScorePopUp;
    std::function<void()> strongHaptic;
    std::function<void()> lightHaptic;
    // Screen point of a world position through the table camera.
    std::function<Engine::Vector3(Engine::Vector3)> worldToScreen;

    bool isPracticeTable = false;
    std::function<void()> practicePawnSelectionPopup;
    std::function<std::vector<int>()> practiceMovablePawns;
    std::function<void()> practicePawnSelected;
    std::function<void()> practiceDicerollCompleted;
    std::function<void()> practiceMovePawnCompleted;
};

}  // namespace Korvell::Games::Ludo
