#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Korvell::Common::Utilities {
struct Sprite;
}

namespace Korvell::Engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace Korvell::Engine

namespace Korvell::Games::Ludo {

class BoardManager;
struct Player;
struct Seat;

// One seat's panel on the table screen: avatar, name, score, skips and lives, the radial
// turn timer, the panel die, the score-change bubble, the rank fields and the emoji
// place. The screen arranges panels by colour; a panel only shows what it is given.
// Main thread.
class PlayerUI : public Engine::Component {
  public:
    // Panel die animation states and the score bubble's time on screen.
    static constexpr const char* kDieIdle = "Idle";
    static constexpr const char* kDieRolling = "Rolling";
    static constexpr float kScoreAnimSeconds = 1.0f;

    // Scene references.
    BoardManager* boardManager = nullptr;
    Engine::GameObject* profileMask = nullptr;
    Engine::GameObject* userDetailsBar = nullptr;
    Engine::Image* playerImage = nullptr;
    Engine::Image* timerImage = nullptr;
    Engine::GameObject* timerTextObj = nullptr;
    Engine::Text* turnTimerText = nullptr;
    Engine::Text* playerName = nullptr;
    Engine::Text* playerScore = nullptr;
    Engine::Text* remainingSkips = nullptr;
    std::vector<Engine::GameObject*> remainingSkipsImages;
    std::vector<Engine::GameObject*> totalLivesImages;
    Engine::Animator* diceAnimator = nullptr;
    Engine::GameObject* emojiLocator = nullptr;
    Engine::GameObject* emojiPlace = nullptr;
    Engine::GameObject* emojiHolder = nullptr;
    Engine::Animator* activeAnim = nullptr;
    Engine::GameObject* remainingSkipsObj = nullptr;
    Engine::Text* scoreTitleText = nullptr;
    Engine::Text* rankTitleText = nullptr;
    Engine::Text* rankText = nullptr;
    Engine::GameObject* activePlayerDiceBg = nullptr;
    Engine::GameObject* scoreAnimObj = nullptr;
    Engine::Text* scoreAddOrRemoveText = nullptr;
    std::int32_t pawnsInHome = 0;
    std::int32_t previousTurnId = -1;
    bool isWinner = false;
    bool isWinAnimPlayed = false;
    bool isDeactivated = false;
    Engine::GameObject* deactivatedObj = nullptr;
    // The panel die's picture (the view draws it; the animator drives it).
    Engine::Image* diceImage = nullptr;

    // The seat's name as the panel shows it ("" before a seat).
    const std::string& seatName() const { return seatName_; }

    void SetSeatData(const Seat& seat);
    void SetPlayerData(const Player& player, const std::string& gameType, std::int32_t turnId,
                       std::int32_t playerCount);
    void ShowScoreFields(bool show);
    // The turn look: dice background and timer shown, timer full, "ActiveAnim".
    void SetTurn();
    void RemoveTurn();
    // Dims the panel for good (a player who left); once.
    void RemoveSeat();
    // Radial fill, "00" text and red-to-green colour of the turn timer.
    void UpdateTimer(float remaining, float total);

    // The panel die: rolling, then the number.
    void StartDiceAnimation();
    void ShowDiceNumber(int number);
    void ResetDice();

    // The emoji `emojiId` from the library (a copy shown for `seconds`); false when the
    // library has none.
    bool ShowEmoji(const std::string& emojiId, float seconds);
    Engine::GameObject* shownEmoji() const;

  private:
    Engine::Routine ScoreChange(std::string change, std::int32_t finalScore);
    Engine::Routine DiceNumberAfter(int number, float seconds);
    void SetAvatar(std::shared_ptr<const Common::Utilities::Sprite> sprite);

    std::string seatName_;
    Engine::RoutineHandle scoreRoutine_;
    std::uint64_t avatarRequest_ = 0;
    std::shared_ptr<const Common::Utilities::Sprite> avatar_;
    Engine::WeakRef<Engine::GameObject> emoji_;

  public:
    // Shows the number on the panel die `seconds` from now (another player's roll).
    void ShowDiceNumberAfter(int number, float seconds);
};

}  // namespace Korvell::Games::Ludo
