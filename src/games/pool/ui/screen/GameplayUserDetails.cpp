/*
 * Fills one player's panel and keeps it current: seat data, turn timer, ball row, skips and
 * received emoji. The ball row is its own record of which ball sits where: SetRemainingBalls gives
 * the slots their pictures, and SetPlayerScore later compares those pictures with the pocketed
 * balls, so the group has to be set first. Avatars arrive through a download callback and emojis
 * leave through a timed routine; both hold weak references, because their target may be gone by
 * then. Widgets that are null are skipped.
 */
#include "games/pool/ui/screen/GameplayUserDetails.h"

#include <algorithm>

#include "common/debugger/Debug.h"
#include "common/utilities/ImageAnimation.h"
#include "common/utilities/ImageDownloader.h"
#include "common/utilities/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/pool/ui/screen/UIBallImages.h"

namespace Korvell::Games::Pool {

using Common::Debugger::Debug;

namespace {

// These two tints match the lit and unlit network bars in PoolScreenSceneBuilder.cpp, so change
// them together.
constexpr Engine::Color kSkipLitColour = Engine::Color::FromBytes(90, 200, 110);
constexpr Engine::Color kSkipUnlitColour = Engine::Color::FromBytes(70, 74, 86);

// The first descendant of `root` (itself included) named `name`.
Engine::GameObject* FindNamed(Engine::GameObject* root, const std::string& name) {
    if (root->name() == name) {
        return root;
    }
    // Depth first, a parent before its children. In the catalogue an entry "Emoji_x" holds a
    // picture named "x", so a search for "x" passes the wrapper and returns the object that
    // carries the image.
    for (Engine::GameObject* child : root->children()) {
        if (Engine::GameObject* found = FindNamed(child, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

void GameplayUserDetails::Start() {
    LoadDefaultProfilePic();
}

// A non-null avatar_ means a downloaded picture is already in place, so a Start that runs after
// the download does not put the default back over it.
void GameplayUserDetails::LoadDefaultProfilePic() {
    if (playerAvatarImage != nullptr && avatar_ == nullptr) {
        playerAvatarImage->sprite = kDefaultAvatar;
    }
}

void GameplayUserDetails::ShowScoreData(bool show) {
    for (Engine::Image* ball : pocketedBallsUI) {
        if (ball != nullptr) {
            ball->gameObject().SetActive(show);
        }
    }
}

// A seat without a name returns before anything is touched, so the old name, picture and timer
// stay as they were.
void GameplayUserDetails::SetUserData(const Seat& playerDetails, bool isShow) {
    if (playerDetails.playerName.empty()) {
        Debug::LogWarning("PlayerName is empty or null");
        return;
    }
    if (playerNameLbl != nullptr) {
        playerNameLbl->text = isShow ? playerDetails.playerName : "Player";
    }
    if (isShow && !playerDetails.profilePic.empty()) {
        // Numbers the downloads so that only the latest may set the picture. If request 1 answers
        // after request 2 was made, 1 no longer equals avatarRequest_ and its sprite is dropped.
        const std::uint64_t request = ++avatarRequest_;
        Common::Utilities::ImageDownloader::GetInstance()->LoadImageFromURL(
            playerDetails.profilePic,
            [ref = Engine::WeakRef<GameplayUserDetails>(this), request](
                bool ok, std::shared_ptr<const Common::Utilities::Sprite> sprite) {
                // The panel can be destroyed while the download runs, so it is reached through the
                // weak reference and checked before its members are read.
                GameplayUserDetails* self = ref.get();
                if (self == nullptr || !ok || sprite == nullptr || request != self->avatarRequest_) {
                    return;
                }
                // The panel keeps the sprite itself alive here, while the image is given just its
                // name.
                self->avatar_ = std::move(sprite);
                if (self->playerAvatarImage != nullptr) {
                    self->playerAvatarImage->sprite = self->avatar_->name;
                }
            });
    }
    if (turnTimer != nullptr) {
        turnTimer->gameObject().SetActive(false);
    }
    if (turnTimerMask != nullptr) {
        turnTimerMask->SetActive(false);
    }
}

void GameplayUserDetails::SetTimerDataAndStart(int32_t remainingTime, float fillAmount) {
    if (turnTimerMask != nullptr) {
        turnTimerMask->SetActive(true);
    }
    if (turnTimer != nullptr) {
        turnTimer->gameObject().SetActive(true);
        turnTimer->SetFillAmount(fillAmount);
        // White with the whole turn left, red at its end.
        const float t = std::clamp(1.0f - fillAmount, 0.0f, 1.0f);
        // With a quarter of the turn left, fillAmount 0.25 gives t = 0.75 and the colour (1, 0.25,
        // 0.25). The clamp keeps the channels within 0 to 1 when the fraction falls outside that
        // range.
        turnTimer->color = Engine::Color{1.0f, 1.0f - t, 1.0f - t, 1.0f};
    }
    if (turnTimerLbl != nullptr) {
        turnTimerLbl->text = std::to_string(remainingTime);
    }
}

// Fill and colour go back to a full white bar as well, so the next turn does not start from the
// last one's red remnant.
void GameplayUserDetails::ResetAndDisableTimer() {
    if (turnTimer != nullptr) {
        turnTimer->gameObject().SetActive(false);
        turnTimer->SetFillAmount(1.0f);
        turnTimer->color = Engine::Color::white();
    }
    if (turnTimerLbl != nullptr) {
        turnTimerLbl->text = "0";
    }
    if (turnTimerMask != nullptr) {
        turnTimerMask->SetActive(false);
    }
}

void GameplayUserDetails::SetBall(std::size_t slot, int ballNumber, bool visible) {
    // Panels built without a ball row have an empty list, so calls for them end here.
    if (slot >= pocketedBallsUI.size() || pocketedBallsUI[slot] == nullptr) {
        return;
    }
    Engine::Image* picture = pocketedBallsUI[slot];
    // Number 0 means "keep the picture, change only the visibility". Ball images are indexed from
    // zero, so ball 8 is image 7.
    if (ballNumber > 0 && uiBalls != nullptr) {
        if (auto sprite = uiBalls->GetBallImage(ballNumber - 1)) {
            picture->sprite = *sprite;
        }
    }
    picture->gameObject().SetActive(visible);
}

void GameplayUserDetails::SetRemainingBalls(BallType assignedBall) {
    switch (assignedBall) {
        case BallType::Solid:
            for (std::size_t i = 0; i < 7; ++i) {
                SetBall(i, static_cast<int>(i) + 1, true);
            }
            break;
        case BallType::Stripe:
            for (std::size_t i = 0; i < 7; ++i) {
                // Slot 0 takes ball 9 and slot 6 takes ball 15; SetPlayerScore reverses this with
                // id - 9.
                SetBall(i, static_cast<int>(i) + 9, true);
            }
            break;
        case BallType::Ball8:
            SetBall(0, 8, true);
            for (std::size_t i = 1; i < pocketedBallsUI.size(); ++i) {
                SetBall(i, 0, false);
            }
            break;
        default:
            break;
    }
}

void GameplayUserDetails::SetPlayerScore(const std::vector<Ball>& PocketedBalls, int32_t remainingSkips,
                                         bool ball8Pocketed) {
    for (const Ball& ball : PocketedBalls) {
        const BallType type = ball.ballType();
        // The row's size serves as "no slot": it fails the range check below, so the eight or an
        // id that does not fit its group hides nothing.
        std::size_t slot = pocketedBallsUI.size();
        if (type == BallType::Solid && ball.id >= 1 && ball.id <= 7) {
            slot = static_cast<std::size_t>(ball.id - 1);
        } else if (type == BallType::Stripe && ball.id >= 9 && ball.id <= 15) {
            slot = static_cast<std::size_t>(ball.id - 9);
        }
        // Only the picture of that very ball goes: a ball of the other group in the
        // list (sunk on a shot of this player's) must not take one of the row's.
        if (slot < pocketedBallsUI.size() && pocketedBallsUI[slot] != nullptr && uiBalls != nullptr &&
            uiBalls->GetBallImage(ball.id - 1) == pocketedBallsUI[slot]->sprite) {
            // Passing 0 leaves the sprite in the slot, so a later call with the same ball still
            // matches and simply hides it again. Stripe 11, for example, maps to slot 2 and is
            // hidden if that slot shows image 10.
            SetBall(slot, 0, false);
        }
    }
    if (PocketedBalls.size() == 7) {
        SetBall(0, 8, !ball8Pocketed);
    }
    updateRemainingskips(remainingSkips);
}

void GameplayUserDetails::updateRemainingskips(int32_t remainingSkips) {
    for (std::size_t i = 0; i < skipsIndicators.size(); ++i) {
        Engine::Image* indicator = skipsIndicators[i];
        if (indicator == nullptr) {
            continue;
        }
        // Compared as signed numbers, so a negative count lights nothing. With 2 skips left,
        // indicators 0 and 1 are lit and 2 is not.
        const bool lit = static_cast<int32_t>(i) < remainingSkips;
        indicator->sprite = lit ? kSkipLit : kSkipUnlit;
        indicator->color = lit ? kSkipLitColour : kSkipUnlitColour;
    }
}

void GameplayUserDetails::ShowEmoji(const std::string& emojiObjName) {
    Engine::GameObject* found = nullptr;
    if (emojiHolder != nullptr) {
        for (Engine::GameObject* entry : emojiHolder->children()) {
            if ((found = FindNamed(entry, emojiObjName)) != nullptr) {
                break;
            }
        }
    }
    // Checked before the old emoji is removed, so an unknown name leaves the one on show
    // untouched.
    if (found == nullptr || emojiPlace == nullptr) {
        Debug::LogWarning("No emoji found with name : " + emojiObjName);
        return;
    }
    if (Engine::GameObject* old = shownEmoji_.get()) {
        Engine::GameObject::Destroy(old);
    }
    // The copy: the catalogue entry's picture, filling the emoji place.
    Engine::GameObject* copy = Engine::GameObject::Create(emojiObjName);
    copy->SetParent(emojiPlace, false);
    copy->AddComponent<Engine::RectTransform>()->Stretch();
    auto* picture = copy->AddComponent<Engine::Image>();
    picture->raycastTarget = false;
    if (const auto* source = found->GetComponent<Engine::Image>()) {
        picture->sprite = source->sprite;
        picture->color = source->color;
    }
    if (const auto* frames = found->GetComponent<Common::Utilities::ImageAnimation>()) {
        auto* animation = copy->AddComponent<Common::Utilities::ImageAnimation>();
        animation->id = frames->id;
        animation->_textureArray = frames->_textureArray;
        // The frames must play on the copy's own image; the catalogue's picture belongs to the
        // template.
        animation->rendererDelegate = picture;
        animation->StartAnimation();
    }
    if (const auto* label = found->GetComponentInChildren<Engine::Text>(true)) {
        Engine::GameObject* caption = Engine::GameObject::Create("Label");
        caption->SetParent(copy, false);
        caption->AddComponent<Engine::RectTransform>()->Stretch();
        auto* text = caption->AddComponent<Engine::Text>();
        text->text = label->text;
        text->fontSize = label->fontSize;
        text->color = label->color;
    }
    shownEmoji_ = copy;
    StartRoutine(RemoveEmojiAfter(copy, kEmojiSeconds));
}

// The routine is tied to its own copy and not to shownEmoji_, so an old timer cannot remove a
// newer emoji. If A appears at 0 s and B at 2 s, A is destroyed at 2 s, A's timer finds nothing at
// 3 s, and B stays until 5 s.
Engine::Routine GameplayUserDetails::RemoveEmojiAfter(Engine::GameObject* emoji, float seconds) {
    Engine::WeakRef<Engine::GameObject> ref(emoji);
    co_await Engine::WaitForSeconds{seconds};
    if (Engine::GameObject* e = ref.get()) {
        Engine::GameObject::Destroy(e);
    }
}

// The weak reference reads as null once the emoji is destroyed, and an emoji inside a hidden panel
// counts as not shown.
std::string GameplayUserDetails::ShownEmoji() const {
    const Engine::GameObject* emoji = shownEmoji_.get();
    return emoji != nullptr && emoji->activeInHierarchy() ? emoji->name() : std::string();
}

}  // namespace Korvell::Games::Pool
