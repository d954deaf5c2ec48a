/*
 * Fills and switches the widgets of one player panel. The small helpers at the top skip a null
 * reference, so a panel with some widgets unset still updates the rest. Avatars arrive later
 * through a callback and are matched to the newest request by a counter, while timer, skips and
 * score are written at once. UseFreestyleElements redirects the score label and queen marker
 * pointers, so later UpdateScore calls reach the freestyle widgets without knowing the mode.
 */
#include "games/carrom/ui/screen/GameplayUserDetails.h"

#include <algorithm>
#include <cmath>

#include "common/debugger/Debug.h"
#include "common/popups/PopupWidgets.h"
#include "common/utilities/ImageAnimation.h"
#include "common/utilities/ImageDownloader.h"
#include "common/utilities/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/carrom/protocol/Score.h"
#include "games/carrom/protocol/Seat.h"

namespace Korvell::Games::Carrom {
namespace {

using Common::Debugger::Debug;

template <class T>
void Show(T* component, bool shown) {
    if (component != nullptr) {
        component->gameObject().SetActive(shown);
    }
}

// A GameObject pointer fits the template above equally well, but the non-template overload wins,
// so the object itself is switched and gameObject() is not needed on it.
void Show(Engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

void SetText(Engine::Text* label, const std::string& text) {
    if (label != nullptr) {
        label->text = text;
    }
}

}  // namespace

// Raises the request number so that a download still under way for an earlier seat cannot land on
// the reset panel.
void GameplayUserDetails::Initialize() {
    // The default avatar is the scene's picture; there is no address to fetch it from.
    ++avatarRequest_;
    Show(kingCarromMen, false);
    Show(FreestylekingCarromMen, false);
    Show(scoreLbl, false);
    Show(scoreCarromMen, false);
    Show(scoreCarromMenBase, false);
    Show(skipsContainer, false);
    Show(FreestyleScoreLbl, false);
    Show(TargetScoreLbl, false);
    Show(roundScoreLbl, false);
    ResetTimer();
}

void GameplayUserDetails::LoadAvatar(const std::string& url) {
    // The number is taken before the downloader is looked up, so older answers are void even when
    // nothing can be fetched. For example, if request 1 is pending when request 2 starts, the
    // answer to 1 finds avatarRequest_ at 2 and is ignored.
    const std::uint64_t request = ++avatarRequest_;
    auto* downloader = Common::Utilities::ImageDownloader::GetInstance();
    if (downloader == nullptr) {
        return;
    }
    // The callback holds a weak reference because the panel may be destroyed before the download
    // ends.
    downloader->LoadImageFromURL(url, [ref = Engine::WeakRef<GameplayUserDetails>(this), request](
                                          bool ok, std::shared_ptr<const Common::Utilities::Sprite> sprite) {
        GameplayUserDetails* self = ref.get();
        // A failed download keeps the picture shown; a late answer for an older seat is dropped.
        if (self != nullptr && ok && sprite != nullptr && request == self->avatarRequest_) {
            self->SetAvatar(std::move(sprite));
        }
    });
}

// Needs a non-null sprite, which LoadAvatar has checked. The panel keeps a share of the sprite,
// while the image receives only its name.
void GameplayUserDetails::SetAvatar(std::shared_ptr<const Common::Utilities::Sprite> sprite) {
    avatar_ = std::move(sprite);
    if (playerAvatarImage != nullptr) {
        playerAvatarImage->sprite = avatar_->name;
    }
}

void GameplayUserDetails::SetUserData(const Seat& seat, bool isShow) {
    // Returning here leaves the name, the widgets and the active state of the panel as they were.
    if (seat.playerName.empty()) {
        Debug::LogWarning("PlayerName is empty or null");
        return;
    }
    // The real name is stored even while the label reads "Player", so playerName() can differ from
    // what is on screen.
    playerName_ = seat.playerName;
    SetText(playerNameLbl, isShow ? seat.playerName : "Player");
    if (!seat.profilePic.empty() && isShow) {
        LoadAvatar(seat.profilePic);
    }
    SetText(scoreLbl, "0");
    Show(kingCarromMen, false);
    Show(turnTimer, false);
    Show(turnTimerLbl, false);
    gameObject().SetActive(true);
}

void GameplayUserDetails::ShowScoreElements() {
    SetText(scoreLbl, "0");
    Show(scoreLbl, true);
    Show(scoreCarromMen, true);
    Show(scoreCarromMenBase, true);
    Show(skipsContainer, true);
}

void GameplayUserDetails::SetCoinSprite(const std::string& sprite) {
    if (scoreCarromMen != nullptr) {
        scoreCarromMen->sprite = sprite;
    }
}

void GameplayUserDetails::ResetTimer() {
    Show(turnTimer, false);
    Show(turnTimerLbl, false);
    SetText(turnTimerLbl, "0");
    if (turnTimer != nullptr) {
        turnTimer->SetFillAmount(1.0f);
        turnTimer->color = Engine::Color::white();
    }
}

void GameplayUserDetails::SetTimer(float remainingTime, float totalTime) {
    Show(turnTimer, true);
    Show(turnTimerLbl, true);
    // In the default rounding mode 2.5 becomes "2" and 3.5 becomes "4".
    SetText(turnTimerLbl, std::to_string(static_cast<long long>(std::nearbyint(remainingTime))));
    if (turnTimer != nullptr) {
        // A zero or negative total gives an empty fill instead of a division by zero, and the
        // clamp holds times outside the turn to 0..1. With 5 of 20 seconds left the fill is 0.25
        // and the colour (1, 0.25, 0.25).
        const float fill = totalTime > 0.0f ? std::clamp(remainingTime / totalTime, 0.0f, 1.0f) : 0.0f;
        turnTimer->SetFillAmount(fill);
        // White at a full fill, red at an empty one.
        turnTimer->color = Engine::Color{1.0f, fill, fill, 1.0f};
    }
}

void GameplayUserDetails::SetSkips(std::int32_t remainingSkips) {
    for (std::size_t i = 0; i < skipsIndicators.size(); ++i) {
        if (skipsIndicators[i] != nullptr) {
            // With 2 skips left, indicators 0 and 1 are on and the rest off. The index is cast to
            // signed so that a negative count turns all of them off; an unsigned comparison would
            // read it as a huge number.
            skipsIndicators[i]->SetEnabled(static_cast<std::int32_t>(i) < remainingSkips);
        }
    }
}

void GameplayUserDetails::UpdateScore(const Score& score) {
    SetText(scoreLbl, std::to_string(score.totalScore));
    SetSkips(score.remainingSkips);
    Show(kingCarromMen, score.queenCovered || score.queenPocketed);
}

void GameplayUserDetails::SetRoundScore(std::int32_t roundsWon) {
    SetText(roundScoreLbl, std::to_string(roundsWon));
    Show(roundScoreLbl, true);
}

void GameplayUserDetails::UseFreestyleElements() {
    // The classic widgets must be hidden before the pointers below are replaced, since afterwards
    // this class no longer reaches the old marker and label.
    Show(scoreCarromMen, false);
    Show(scoreCarromMenBase, false);
    Show(kingCarromMen, false);
    Show(scoreLbl, false);
    // The freestyle marker is not shown here; UpdateScore does that once the queen is pocketed or
    // covered.
    kingCarromMen = FreestylekingCarromMen;
    scoreLbl = FreestyleScoreLbl;
    Show(scoreLbl, true);
}

// An emoji already marked for destruction counts as none, so ShowEmoji does not destroy it twice.
Engine::GameObject* GameplayUserDetails::shownEmoji() const {
    Engine::GameObject* shown = emoji_.get();
    return shown != nullptr && !shown->isDestroying() ? shown : nullptr;
}

bool GameplayUserDetails::ShowEmoji(const std::string& emojiId) {
    if (emojiHolder == nullptr || emojiPlace == nullptr) {
        return false;
    }
    // The lookup comes before the old emoji is removed, so an unknown id leaves the one on screen
    // alone.
    const Engine::GameObject* source = emojiHolder->FindChild(emojiId);
    if (source == nullptr) {
        Debug::LogWarning("ShowEmoji : no emoji " + emojiId);
        return false;
    }
    if (Engine::GameObject* shown = shownEmoji()) {
        Engine::GameObject::Destroy(shown);
    }
    Engine::GameObject* copy = Common::UI::PopupWidgets::Copy(*source, emojiPlace);
    if (auto* rect = copy->GetComponent<Engine::RectTransform>()) {
        rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    // The catalogue entries are inactive, so the copy has to be switched on.
    copy->SetActive(true);
    for (auto* animation : copy->GetComponentsInChildren<Common::Utilities::ImageAnimation>(true)) {
        animation->SetEnabled(true);
        animation->StartDelayedAnimation();
    }
    emoji_ = copy;
    return true;
}

}  // namespace Korvell::Games::Carrom
