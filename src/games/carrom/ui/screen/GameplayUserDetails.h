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
class GameObject;
class Image;
class Text;
}  // namespace Korvell::Engine

namespace Korvell::Games::Carrom {

struct Score;
struct Seat;

// One player panel: name, avatar, turn timer (label and fill), score with the coin
// colour and the queen marker, skip indicators, the round score (best of three), the
// freestyle score elements, and the emoji shown for the player. The scene builder sets
// the references; GamePlayUIManager fills it. Main thread.
class GameplayUserDetails : public Engine::Component {
  public:
    Engine::Text* playerNameLbl = nullptr;
    Engine::Image* playerAvatarImage = nullptr;
    Engine::Text* turnTimerLbl = nullptr;
    Engine::Image* turnTimer = nullptr;  // a filled image
    Engine::Text* scoreLbl = nullptr;
    Engine::Image* scoreCarromMen = nullptr;  // the player's coin colour
    Engine::Image* scoreCarromMenBase = nullptr;
    Engine::Image* kingCarromMen = nullptr;  // the queen marker
    Engine::GameObject* emojiPlace = nullptr;
    Engine::GameObject* emojiHolder = nullptr;  // one child per emoji id, inactive
    Engine::GameObject* skipsContainer = nullptr;
    std::vector<Engine::Image*> skipsIndicators;
    Engine::Text* roundScoreLbl = nullptr;
    Engine::Image* FreestylekingCarromMen = nullptr;
    Engine::Text* FreestyleScoreLbl = nullptr;
    Engine::Text* TargetScoreLbl = nullptr;

    // The name of the seat shown ("" before one is).
    const std::string& playerName() const { return playerName_; }

    // The start state: default avatar, queen marker, score elements and round score hidden.
    void Initialize();
    // Shows `seat` ("Player" instead of the name while !isShow); score "0", queen marker
    // and timer hidden. A seat without a name is skipped.
    void SetUserData(const Seat& seat, bool isShow);
    // Score "0", the coin image, its base and the skip indicators.
    void ShowScoreElements();
    void SetCoinSprite(const std::string& sprite);
    // Hidden, label "0", full white fill.
    void ResetTimer();
    // Whole seconds (halves to even), fill remaining ÷ total, white to red as it empties.
    void SetTimer(float remainingTime, float totalTime);
    // The score label, skip indicators and queen marker of `score`.
    void UpdateScore(const Score& score);
    void SetSkips(std::int32_t remainingSkips);
    void SetRoundScore(std::int32_t roundsWon);
    // Freestyle: the coin image, its base, the classic queen marker and score label give
    // way to the freestyle ones.
    void UseFreestyleElements();
    // Copies the emoji `emojiId` of the catalogue into the emoji place (replacing the one
    // shown) and starts its animation. False when the catalogue has no such emoji.
    bool ShowEmoji(const std::string& emojiId);
    Engine::GameObject* shownEmoji() const;

  private:
    void SetAvatar(std::shared_ptr<const Common::Utilities::Sprite> sprite);
    void LoadAvatar(const std::string& url);

    std::string playerName_;
    std::shared_ptr<const Common::Utilities::Sprite> avatar_;
    std::uint64_t avatarRequest_ = 0;
    Engine::WeakRef<Engine::GameObject> emoji_;
};

}  // namespace Korvell::Games::Carrom
