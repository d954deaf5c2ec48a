/*
 * Drives one seat's panel: seat data fills in the name and starts the avatar download, player
 * updates refresh score, skips and win state, and the turn calls show, count down and hide the
 * timer. Work that finishes later comes back through routines or the download callback. The score
 * bubble is tracked by scoreRoutine_, so a newer change or a removed seat can stop it, and avatars
 * are matched by a request number. Widget references are optional and skipped when null.
 */
#include "games/ludo/ui/screen/PlayerUI.h"
#include "common/extensions/StringExtensions.h"

#include <algorithm>
#include <cstdio>

#include "common/debugger/Debug.h"
#include "common/popups/PopupWidgets.h"
#include "common/utilities/ImageAnimation.h"
#include "common/utilities/ImageDownloader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/ludo/board/BoardManager.h"
#include "games/ludo/protocol/Player.h"
#include "games/ludo/protocol/Seat.h"

namespace Korvell::Games::Ludo {
namespace {

using Common::Debugger::Debug;

// Pads to at least two characters, sign included: 7 gives "07", 123 stays "123", -5 stays "-5".
// Sixteen bytes hold the longest 32-bit value with its terminator.
std::string TwoDigits(std::int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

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

void Dim(Engine::Graphic* graphic, float alpha) {
    if (graphic != nullptr) {
        graphic->color.a = alpha;
    }
}

bool IsExactly(const std::string& value, const char* expected) {
    return value == expected;
}

bool SameIgnoringCase(const std::string& a, const char* b) {
    return Common::StringExtensions::IsEqualsIgnoreCase(a, b);
}

// The first descendant of `root` (root included) named `name`.
Engine::GameObject* FindDescendant(Engine::GameObject* root, const std::string& name) {
    if (root == nullptr) {
        return nullptr;
    }
    if (root->name() == name) {
        return root;
    }
    // Depth first: a deep match under an earlier child wins over a shallow one under a later
    // child.
    for (Engine::GameObject* child : root->children()) {
        if (Engine::GameObject* found = FindDescendant(child, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

void PlayerUI::SetSeatData(const Seat& seat) {
    seatName_ = seat.playerName;
    SetText(playerName, seat.playerName);
    SetText(playerScore, "00");
    if (seat.profilePic.empty()) {
        Debug::LogWarning("playerAvatarUrl is empty or null, will you defaut avatar");
    } else {
        // Numbers the download so that a slow one cannot replace a newer picture: if request 1
        // finishes after request 2 has started, the numbers differ and its sprite is dropped.
        const std::uint64_t request = ++avatarRequest_;
        Common::Utilities::ImageDownloader::GetInstance()->LoadImageFromURL(
            seat.profilePic, [ref = Engine::WeakRef<PlayerUI>(this), request](
                                 bool ok, std::shared_ptr<const Common::Utilities::Sprite> sprite) {
                // The panel may be gone when the download ends; the weak reference then gives null
                // and the result is ignored.
                PlayerUI* self = ref.get();
                if (self != nullptr && ok && sprite != nullptr && request == self->avatarRequest_) {
                    self->SetAvatar(std::move(sprite));
                }
            });
    }
    SetText(remainingSkips, "3 Left");
    for (Engine::GameObject* mark : remainingSkipsImages) {
        Show(mark, true);
    }
    gameObject().SetActive(true);
}

// Needs a non-null sprite, which the download callback checks. The panel keeps shared ownership,
// while the image itself is given only the sprite's name.
void PlayerUI::SetAvatar(std::shared_ptr<const Common::Utilities::Sprite> sprite) {
    avatar_ = std::move(sprite);
    if (playerImage != nullptr) {
        playerImage->sprite = avatar_->name;
        playerImage->gameObject().SetActive(true);
    }
}

void PlayerUI::ShowScoreFields(bool show) {
    Show(playerScore != nullptr ? &playerScore->gameObject() : nullptr, show);
    Show(scoreTitleText != nullptr ? &scoreTitleText->gameObject() : nullptr, show);
}

// Applies one player update. The score changes only for "speed_regular" and the home-pawn count
// only for "classic_regular"; name, skips, lives and die are refreshed for any game type.
void PlayerUI::SetPlayerData(const Player& player, const std::string& gameType, std::int32_t turnId,
                             std::int32_t playerCount) {
    SetText(playerName, player.playerName);
    SetText(remainingSkips, std::to_string(player.remainingSkips) + " Left");

    if (SameIgnoringCase(gameType, "speed_regular")) {
        if (player.turnScore != 0) {
            // A gain first shows the score before it: score 25 with turnScore 5 shows "20", the
            // bubble "+5", then "25". A loss leaves the label as it is until the bubble ends.
            if (player.turnScore > 0) {
                SetText(playerScore, TwoDigits(player.score - player.turnScore));
            }
            const std::string change = player.turnScore > 0 ? "+" + std::to_string(player.turnScore)
                                                            : std::to_string(player.turnScore);
            // An older bubble must not finish later and write its outdated score over the new one.
            StopRoutine(scoreRoutine_);
            // The bubble is started only on an active panel. Otherwise the handle stays empty and
            // the check below writes the final score at once.
            scoreRoutine_ = gameObject().activeInHierarchy() ? StartRoutine(ScoreChange(change, player.score))
                                                             : Engine::RoutineHandle{};
            if (!scoreRoutine_.valid()) {
                SetText(playerScore, TwoDigits(player.score));
            }
        } else {
            SetText(playerScore, TwoDigits(player.score));
        }
        if (player.scoreMultiplier > 1 && boardManager != nullptr) {
            boardManager->PlayScoreMultiplierAnimation(player.scoreMultiplier);
        }
    }
    if (SameIgnoringCase(gameType, "classic_regular")) {
        // The stored count only rises here, so repeated updates do not replay the animation; a
        // jump from 1 to 3 plays it once, with 3.
        if (player.pawnsReachedHome > pawnsInHome && !isWinner) {
            pawnsInHome = player.pawnsReachedHome;
            if (boardManager != nullptr) {
                boardManager->PlayPawnHomeAnimation(pawnsInHome);
            }
        }
    }
    ResetDice();
    // Lives count used and unused skips together: 2 remaining and 1 skipped light three life
    // images but two skip marks. The signed cast makes a negative count show none.
    for (std::size_t i = 0; i < totalLivesImages.size(); ++i) {
        Show(totalLivesImages[i], static_cast<std::int32_t>(i) < player.remainingSkips + player.turnsSkipped);
    }
    for (std::size_t i = 0; i < remainingSkipsImages.size(); ++i) {
        Show(remainingSkipsImages[i], static_cast<std::int32_t>(i) < player.remainingSkips);
    }
    if (activeAnim != nullptr) {
        activeAnim->Play("Idle");
    }
    if (IsExactly(gameType, "classic_regular") && playerCount == 4 && player.rank == 1) {
        Show(rankTitleText != nullptr ? &rankTitleText->gameObject() : nullptr, true);
        Show(rankText != nullptr ? &rankText->gameObject() : nullptr, true);
        SetText(rankText, std::to_string(player.rank));
        Show(deactivatedObj, true);
        // The win plays only when this update directly follows the last stored turn: 12 after 11
        // does, 15 after 11 shows just the rank. Returning early leaves previousTurnId as it was,
        // which no longer matters to this check once isWinner is set.
        if (!isWinner && turnId == previousTurnId + 1) {
            if (boardManager != nullptr && !isWinAnimPlayed) {
                boardManager->PlayWinAnim();
            }
            isWinAnimPlayed = true;
            isWinner = true;
            return;
        }
    }
    // Stored last because the win check above compares against the earlier turn.
    previousTurnId = turnId;
}

// Takes the text by value because the routine outlives the caller's local string. If it is stopped
// during the wait, the bubble is not hidden and the score not written, so whoever stops it must
// handle both.
Engine::Routine PlayerUI::ScoreChange(std::string change, std::int32_t finalScore) {
    SetText(scoreAddOrRemoveText, change);
    Show(scoreAnimObj, true);
    co_await Engine::WaitForSeconds{kScoreAnimSeconds};
    Show(scoreAnimObj, false);
    SetText(playerScore, TwoDigits(finalScore));
    scoreRoutine_ = {};
}

// UpdateTimer changes only fill, colour and text, so the timer has to be made visible here first.
void PlayerUI::SetTurn() {
    Show(activePlayerDiceBg, true);
    if (timerImage != nullptr) {
        timerImage->gameObject().SetActive(true);
        timerImage->SetFillAmount(1.0f);
        timerImage->color = Engine::Color::green();
    }
    Show(timerTextObj, true);
    if (activeAnim != nullptr) {
        activeAnim->Play("ActiveAnim");
    }
}

// Leaves activeAnim in its current state; the next SetPlayerData returns it to "Idle".
void PlayerUI::RemoveTurn() {
    Show(activePlayerDiceBg, false);
    Show(timerImage != nullptr ? &timerImage->gameObject() : nullptr, false);
    Show(timerTextObj, false);
}

void PlayerUI::RemoveSeat() {
    if (isDeactivated) {
        return;
    }
    isDeactivated = true;
    // Stopped before the dash is written, or the routine's end would put a number over it. The
    // bubble is hidden here since the stopped routine no longer does so.
    StopRoutine(scoreRoutine_);
    scoreRoutine_ = {};
    Show(scoreAnimObj, false);
    if (activeAnim != nullptr) {
        if (activeAnim->IsInState("ActiveAnim")) {
            activeAnim->Play("DeActivateAnim");
        }
        activeAnim->Play("InActiveIdle");
    }
    Show(deactivatedObj, true);
    SetText(playerScore, " - ");
    Dim(playerName, 0.5f);
    Dim(playerScore, 0.5f);
    Dim(remainingSkips, 0.5f);
    Dim(timerImage, 0.5f);
    Dim(playerImage, 0.5f);
    Dim(scoreTitleText, 0.5f);
    for (Engine::GameObject* mark : remainingSkipsImages) {
        Show(mark, false);
    }
    RemoveTurn();
}

void PlayerUI::UpdateTimer(float remaining, float total) {
    // A total of zero or less gives an empty timer instead of a division by zero. With 5 of 20
    // seconds left, fill is 0.25 and the colour lies a quarter of the way from red to green.
    const float fill = total > 0 ? std::clamp(remaining / total, 0.0f, 1.0f) : 0.0f;
    if (timerImage != nullptr) {
        timerImage->SetFillAmount(fill);
        const Engine::Color red = Engine::Color::red();
        const Engine::Color green = Engine::Color::green();
        // Keeps the current alpha, so a dimmed timer stays dimmed.
        timerImage->color = Engine::Color(red.r + (green.r - red.r) * fill, red.g + (green.g - red.g) * fill,
                                          red.b + (green.b - red.b) * fill, timerImage->color.a);
    }
    // Fractions are cut off, so 4.9 seconds reads "04"; negative time reads "00".
    SetText(turnTimerText, TwoDigits(static_cast<std::int32_t>(std::max(remaining, 0.0f))));
}

void PlayerUI::StartDiceAnimation() {
    if (diceAnimator != nullptr) {
        diceAnimator->SetTrigger("AnimateRoll");
    }
    if (diceImage != nullptr) {
        diceImage->sprite = "DiceRoll";
    }
}

void PlayerUI::ShowDiceNumber(int number) {
    // The number becomes part of the trigger and sprite names, so anything outside 1 to 6 is
    // logged and the current face stays.
    if (number < 1 || number > 6) {
        Debug::LogWarning("PlayerUI: no die face for " + std::to_string(number));
        return;
    }
    if (diceAnimator != nullptr) {
        diceAnimator->SetTrigger("Roll" + std::to_string(number));
    }
    if (diceImage != nullptr) {
        diceImage->sprite = "Dice" + std::to_string(number);
    }
}

void PlayerUI::ShowDiceNumberAfter(int number, float seconds) {
    // An inactive panel shows the number immediately instead of waiting.
    if (gameObject().activeInHierarchy()) {
        StartRoutine(DiceNumberAfter(number, seconds));
    } else {
        ShowDiceNumber(number);
    }
}

Engine::Routine PlayerUI::DiceNumberAfter(int number, float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    ShowDiceNumber(number);
}

void PlayerUI::ResetDice() {
    // Only a die still rolling is reset; one in another state is left alone.
    if (diceAnimator != nullptr && diceAnimator->IsInState(kDieRolling)) {
        diceAnimator->SetTrigger("Reset");
    }
}

bool PlayerUI::ShowEmoji(const std::string& emojiId, float seconds) {
    if (emojiHolder == nullptr || emojiPlace == nullptr) {
        return false;
    }
    const Engine::GameObject* source = nullptr;
    for (const Engine::GameObject* child : emojiHolder->children()) {
        // The match may sit deeper, but the holder's direct child containing it is what gets
        // copied. The const_cast only fits the helper's signature, which reads without changing
        // anything.
        if (FindDescendant(const_cast<Engine::GameObject*>(child), emojiId) != nullptr) {
            source = child;
            break;
        }
    }
    if (source == nullptr) {
        return false;
    }
    // Runs only after a source is found, so an unknown id leaves the current emoji in place.
    if (Engine::GameObject* shown = shownEmoji()) {
        Engine::GameObject::Destroy(shown);
    }
    Engine::GameObject* copy = Common::UI::PopupWidgets::Copy(*source, emojiPlace);
    auto* rect = copy->GetComponent<Engine::RectTransform>();
    if (rect == nullptr) {
        rect = copy->AddComponent<Engine::RectTransform>();
    }
    // Centred in the emoji place with its own size and anchors, upright.
    const Engine::Vector2 size = rect->sizeDelta();
    rect->pivot = {0.5f, 0.5f};
    rect->offsetMin = {-size.x / 2, -size.y / 2};
    rect->offsetMax = {size.x / 2, size.y / 2};
    copy->transform().localRotation = Engine::Quaternion::identity();
    auto animations = copy->GetComponentsInChildren<Common::Utilities::ImageAnimation>(true);
    copy->SetActive(true);
    if (animations.empty()) {
        // A still emoji stands on the bottom centre at 80% scale: a 100 by 60 one gets offsets
        // (-50, 0) to (50, 60), where an animated one keeps (-50, -30) to (50, 30).
        rect->anchorMin = rect->anchorMax = {0.5f, 0.0f};
        rect->pivot = {0.5f, 0.0f};
        rect->offsetMin = {-size.x / 2, 0};
        rect->offsetMax = {size.x / 2, size.y};
        copy->transform().localScale = {0.8f, 0.8f, 1.0f};
    } else {
        for (auto* animation : animations) {
            animation->SetEnabled(true);
            animation->StartAnimation();
        }
    }
    emoji_ = copy;
    Engine::GameObject::Destroy(copy, seconds);
    return true;
}

Engine::GameObject* PlayerUI::shownEmoji() const {
    Engine::GameObject* shown = emoji_.get();
    // A copy already being destroyed counts as none, so it is not destroyed a second time.
    return shown != nullptr && !shown->isDestroying() ? shown : nullptr;
}

}  // namespace Korvell::Games::Ludo
