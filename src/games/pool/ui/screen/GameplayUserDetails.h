#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "games/pool/protocol/Ball.h"
#include "games/pool/protocol/BallType.h"
#include "games/pool/protocol/Seat.h"

namespace Korvell::Engine {
class GameObject;
class Image;
class Text;
}  // namespace Korvell::Engine

namespace Korvell::Common::Utilities {
struct Sprite;
}

namespace Korvell::Games::Pool {

class UIBallImages;

// One player's panel: name, avatar, turn timer, the row of the group's remaining balls
// (or, in nine-ball, the row of balls still on the table), the skip indicators and the
// place where a received emoji appears. Main thread, on the frame clock.
class GameplayUserDetails : public Engine::Component {
  public:
    static constexpr float kEmojiSeconds = 3.0f;
    static constexpr const char* kDefaultAvatar = "PoolDefaultAvatar";
    static constexpr const char* kSkipLit = "PoolSkipLit";
    static constexpr const char* kSkipUnlit = "PoolSkipUnlit";

    Engine::Text* playerNameLbl = nullptr;
    Engine::Image* playerAvatarImage = nullptr;
    Engine::Text* turnTimerLbl = nullptr;
    Engine::GameObject* turnTimerMask = nullptr;
    Engine::Image* turnTimer = nullptr;  // radial fill
    std::vector<Engine::Image*> pocketedBallsUI;  // seven pictures (eight-ball panels)
    const UIBallImages* uiBalls = nullptr;
    Engine::GameObject* emojiPlace = nullptr;
    Engine::GameObject* emojiHolder = nullptr;  // the emoji catalogue
    Engine::GameObject* skipsContainer = nullptr;
    std::vector<Engine::Image*> skipsIndicators;

    void LoadDefaultProfilePic();
    // Shows or hides the row of balls.
    void ShowScoreData(bool show);
    // The seat's name (when `isShow`, else "Player") and picture; nothing for a seat
    // without a name. The timer is hidden.
    void SetUserData(const Seat& playerDetails, bool isShow);
    void SetTimerDataAndStart(int32_t remainingTime, float fillAmount);
    void ResetAndDisableTimer();
    // The row shows the group's seven balls (solids 1–7, stripes 9–15), or ball 8 alone.
    void SetRemainingBalls(BallType assignedBall);
    // Hides the pocketed balls of the group; with all seven down the first picture shows
    // the eight (hidden once it is pocketed too). Then the skips.
    void SetPlayerScore(const std::vector<Ball>& PocketedBalls, int32_t remainingSkips, bool ball8Pocketed);
    // Indicator i is lit exactly when i < remainingSkips.
    void updateRemainingskips(int32_t remainingSkips);
    // A copy of the catalogue's emoji named `emojiObjName` at the emoji place for 3 s;
    // an unknown name is logged and ignored.
    void ShowEmoji(const std::string& emojiObjName);

    // The emoji shown now (its name), or empty.
    std::string ShownEmoji() const;

  protected:
    void Start() override;

  private:
    void SetBall(std::size_t slot, int ballNumber, bool visible);
    Engine::Routine RemoveEmojiAfter(Engine::GameObject* emoji, float seconds);

    std::shared_ptr<const Common::Utilities::Sprite> avatar_;
    std::uint64_t avatarRequest_ = 0;
    Engine::WeakRef<Engine::GameObject> shownEmoji_;
};

}  // namespace Korvell::Games::Pool
