/*
 * Drives the match screen: player panels, the info line, turn clocks, scores, announcements,
 * popups, sounds and haptics. SetGameInfo chooses the variant's widgets, StartGame reveals the
 * controls and seats the players, then ChangeTurn, SetPlayerTimer, UpdateScore and SetResult
 * follow the match. These methods share one info line, whose pending removal and hiding are held
 * in infoRemoval_ and infoHide_, while isMessageSet marks a prompt that must stay until a pocket
 * is called. Widgets are optional and checked for null before use. The current table is fetched
 * through GameManager each time it is needed, and may be absent.
 */
#include "games/pool/ui/screen/GamePlayUIManager.h"

#include <cmath>
#include <exception>

#include "common/config/EnvironmentConfig.h"
#include "common/config/GameConfig.h"
#include "common/debugger/Debug.h"
#include "common/extensions/StringExtensions.h"
#include "common/host/CloseClientReasons.h"
#include "common/json/NumberText.h"
#include "common/launch/BaseTable.h"
#include "common/popups/EmojiPopupBox.h"
#include "common/popups/GenericPopup.h"
#include "common/popups/PriceInfoPopupBox.h"
#include "common/popups/SettingsPopupBox.h"
#include "common/utilities/MobileHaptics.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/pool/game/GameManager.h"
#include "games/pool/protocol/GameTypes.h"
#include "games/pool/session/Table.h"
#include "games/pool/ui/popups/TutorialPopupBox.h"
#include "games/pool/ui/screen/CameraManager.h"
#include "games/pool/ui/screen/GameConstants.h"
#include "games/pool/ui/screen/GameplayUserDetails.h"
#include "games/pool/ui/screen/IconMessageBubble.h"
#include "games/pool/ui/screen/NetworkIndicator.h"
#include "games/pool/ui/sound/SoundManager.h"

namespace Korvell::Games::Pool {

using C = GameConstants;
using Common::StringExtensions;
using Common::Debugger::Debug;

namespace {

// Set by the first instance to wake and cleared by that same instance in OnDestroy, so it is null
// before and after the screen's life.
GamePlayUIManager* gInstance = nullptr;

void SetActive(Engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

// Serves components by switching the object they sit on. For a plain GameObject pointer the
// non-template overload above is preferred, so both kinds can be passed under one name.
template <class T>
void SetActive(T* component, bool active) {
    if (component != nullptr) {
        component->gameObject().SetActive(active);
    }
}

std::string Rupees(float amount) {
    return "\u20B9" + Common::Json::NumberText::FormatFloat(amount);
}

// Includes the full stop, as the word ends its sentence: 2 gives "turns.", while 1 and 0 give
// "turn.".
const char* TurnWord(int32_t count) {
    return count > 1 ? "turns." : "turn.";
}

}  // namespace

GamePlayUIManager* GamePlayUIManager::Instance() {
    return gInstance;
}

// ------------------------------------------------------------------ lifecycle

void GamePlayUIManager::Awake() {
    // A duplicate destroys its own object and returns before isInstance_ is set, so its Start and
    // OnDestroy do nothing and the first instance keeps the popup host and the effects.
    if (gInstance != nullptr && gInstance != this) {
        Engine::GameObject::Destroy(&gameObject());
        return;
    }
    gInstance = this;
    isInstance_ = true;
    Common::UI::PopupBox::SetHost(this);
    Gameplay::PoolEffects::Install(this);
}

void GamePlayUIManager::Start() {
    if (!isInstance_) {
        return;
    }
    // The panels are made active before their timers are reset; GameInfoUI(false) then hides the
    // match controls until StartGame.
    SetActive(localPlayerUIDetails, true);
    SetActive(opponentPlayerUIDetails, true);
    if (localPlayerUIDetails != nullptr) {
        localPlayerUIDetails->ResetAndDisableTimer();
    }
    if (opponentPlayerUIDetails != nullptr) {
        opponentPlayerUIDetails->ResetAndDisableTimer();
    }
    GameInfoUI(false);
}

void GamePlayUIManager::OnDestroy() {
    if (!isInstance_) {
        return;
    }
    // Another object may have become the host in the meantime, and its registration must not be
    // wiped.
    if (Common::UI::PopupBox::Host() == this) {
        Common::UI::PopupBox::SetHost(nullptr);
    }
    Gameplay::PoolEffects::Install(nullptr);
    gInstance = nullptr;
    isInstance_ = false;
}

// ------------------------------------------------------------------ set-up

void GamePlayUIManager::SetGameInfo(const Common::GameDefinition& gameDefinition) {
    const auto& screen = Engine::Platform::screen();
    // Long side over short side, so the value does not depend on the orientation. A height of zero
    // gives 0 instead of a division.
    const float aspect = screen.height() > 0
                             ? static_cast<float>(std::max(screen.width(), screen.height())) /
                                   static_cast<float>(std::min(screen.width(), screen.height()))
                             : 0.0f;
    Debug::Log(std::to_string(screen.width()) + " is width and " + std::to_string(screen.height()) +
               " is height====> " + Common::Json::NumberText::FormatFloat(aspect) + " is aspect ratio");
    if (GameRoomCodeLbl != nullptr) {
        // The narrow band from 2.0 to 2.05 gets the smallest type. 2160 by 1080 is 2.0 and gets
        // 16, 2400 by 1080 is 2.22 and gets 24, 1920 by 1080 is 1.78 and gets 20.
        GameRoomCodeLbl->fontSize = (aspect >= 2.0f && aspect <= 2.05f) ? 16 : aspect > 2.05f ? 24 : 20;
    }
    SetActive(mainUI, true);
    // Must come before the labels are filled: for nine-ball it redirects PrizePoolLbl and
    // PrizeWinnerLbl, and text written earlier would land in the eight-ball labels.
    SetUI(gameDefinition);
    if (GameRoomCodeLbl != nullptr) {
        GameRoomCodeLbl->text = gameDefinition.gameId;
    }
    for (Engine::Text* label : {PrizePoolLbl, PrizeWinnerLbl}) {
        if (label != nullptr) {
            label->text = Rupees(gameDefinition.winAmount);
        }
    }
    if (prizeInfoText != nullptr) {
        prizeInfoText->text = "The winner takes " + Rupees(gameDefinition.winAmount);
    }
    const Common::BaseTable* table = CurrentTable();
    Debug::Log(std::string("GameplayUIManager : isRealTable: ") +
               (table != nullptr && table->isRealTable ? "True" : "False"));
    if (Common::Configuration::EnvironmentConfig::ActiveConfig.has_value() && AppVersionText != nullptr) {
        AppVersionText->text = Common::Configuration::EnvironmentConfig::Identifier;
    }
    RefreshLayout();
}

// For nine-ball the general widget fields are overwritten with the nine-ball ones, so the later
// methods can use localPlayerUIDetails or prizeContainer without asking for the variant. A
// nine-ball widget that is not set leaves the general one in use. An unknown game type is stored
// but changes no layout.
void GamePlayUIManager::SetUI(const Common::GameDefinition& gamedefinition) {
    gameType_ = gamedefinition.gameType;
    if (tutorialPopupBox != nullptr) {
        tutorialPopupBox->SelectVariant(gameType_);
    }
    if (gameType_ == GameTypes::Classic) {
        SetActive(nineBallUi, false);
        SetActive(eightBallUi, true);
    } else if (gameType_ == GameTypes::NineBall) {
        SetActive(eightBallUi, false);
        SetActive(nineBallUi, true);
        if (nineballlocalPlayerUIDetails != nullptr) {
            localPlayerUIDetails = nineballlocalPlayerUIDetails;
        }
        if (nineballopponentPlayerUIDetails != nullptr) {
            opponentPlayerUIDetails = nineballopponentPlayerUIDetails;
        }
        if (nineBallPrizeContainer != nullptr) {
            prizeContainer = nineBallPrizeContainer;
        }
        if (nineBallPrizePoolLbl != nullptr) {
            PrizePoolLbl = nineBallPrizePoolLbl;
        }
        if (nineBallPrizeWinnerLbl != nullptr) {
            PrizeWinnerLbl = nineBallPrizeWinnerLbl;
        }
        const Common::BaseTable* table = CurrentTable();
        // Shown just for a known table that is not a real-money one; with no table it stays
        // hidden.
        SetActive(nineBallFreebetTrophy, table != nullptr && !table->isRealTable);
    }
}

void GamePlayUIManager::RefreshLayout() {
    // The engine lays UI rectangles out when it draws; no fitter needs a nudge here.
}

// Switches the controls that belong to a running match. The prize needs more than show: there must
// be a table and it must be a real one.
void GamePlayUIManager::GameInfoUI(bool show) {
    SetActive(SettingsButton, show);
    SetActive(chatContainer, show);
    SetActive(GameRoomCodeLbl, show);
    for (GameplayUserDetails* panel : {localPlayerUIDetails, opponentPlayerUIDetails}) {
        if (panel != nullptr) {
            SetActive(panel->skipsContainer, show);
        }
    }
    const Common::BaseTable* table = CurrentTable();
    SetActive(prizeContainer, show && table != nullptr && table->isRealTable);
    RefreshLayout();
    // Lets ShowAssignedBallAnim announce the groups again, as the flag blocks it after the first
    // time.
    ballAssigned = false;
    if (show) {
        Play(CLIP::GAME_OPENING, true);
    }
}

// ------------------------------------------------------------------ seats

void GamePlayUIManager::SetSeatsData(const std::vector<Seat>& seats, const GamePlayer& gamePlayer,
                                     bool withOpponent) {
    Debug::Log("SetSeatsData : local " + gamePlayer.playerName + " : first seat " +
               (seats.empty() ? std::string("none") : seats.front().playerName));
    bool opponentSet = false;
    for (const Seat& seat : seats) {
        // Names are compared without regard to case, here as in the turn and score methods, so a
        // difference in capitals does not turn the local player into an opponent.
        if (StringExtensions::IsEqualsIgnoreCase(seat.playerName, gamePlayer.playerName)) {
            if (localPlayerUIDetails != nullptr) {
                localPlayerUIDetails->SetUserData(seat, true);
            }
        } else if (!opponentSet) {
            // The first seat with another name becomes the opponent; further ones are ignored, as
            // there is a single opponent panel.
            opponentSet = true;
            if (opponentPlayerUIDetails != nullptr) {
                opponentPlayerUIDetails->SetUserData(seat, withOpponent);
            }
        }
    }
}

void GamePlayUIManager::StartGame(const std::vector<Seat>& seats, const GamePlayer& localPlayer) {
    GameInfoUI(true);
    SetSeatsData(seats, localPlayer, true);
}

// ------------------------------------------------------------------ info text

void GamePlayUIManager::SetLoading() {
    SetGameInfoText(C::LOADING, false);
}

void GamePlayUIManager::SetGameInfoText(const std::string& infoText, bool autoRemove) {
    // Both pending routines belong to the previous text. Left running, they would take down the
    // new text too early.
    StopRoutine(infoRemoval_);
    infoRemoval_ = {};
    StopRoutine(infoHide_);
    infoHide_ = {};
    if (gameInfoTextAnim != nullptr) {
        gameInfoTextAnim->Play("ShowInfoText");
    }
    SetActive(gameInfoLine, true);
    if (GameInfoText != nullptr) {
        GameInfoText->text = infoText;
    }
    // Without autoRemove the text stays until another call replaces or hides it.
    if (autoRemove) {
        infoRemoval_ = StartRoutine(RemoveInfoTextAfter(kInfoTextSeconds));
    }
}

// isMessageSet is read when the routine begins. If no prompt is up, the line goes after the given
// time; otherwise the time is ignored and the line waits for the flag to drop.
Engine::Routine GamePlayUIManager::RemoveInfoTextAfter(float seconds) {
    if (!isMessageSet) {
        co_await Engine::WaitForSeconds{seconds};
        Debug::Log("After 3");
        // The routine is about to end, so its handle is dropped first and a later SetGameInfoText
        // has nothing stale to stop.
        infoRemoval_ = {};
        HideGameInfoText();
        co_return;
    }
    // The call-a-pocket prompt holds the line until a pocket is called.
    co_await Engine::WaitWhile{[this] { return isMessageSet; }};
    infoRemoval_ = {};
    HideInfoLine(false);
}

// Clearing the flag also ends a wait in RemoveInfoTextAfter, so this dismisses the call-a-pocket
// prompt too.
void GamePlayUIManager::HideGameInfoText() {
    isMessageSet = false;
    HideInfoLine(false);
}

void GamePlayUIManager::HideGameInfoTextImmediately() {
    // A line whose hide clip is still running counts as shown, so that the slow exit can be cut
    // short.
    const bool visible = gameInfoLine != nullptr && gameInfoLine->activeInHierarchy();
    const bool hiding = gameInfoTextAnim != nullptr && gameInfoTextAnim->IsPlaying("HideInfoText");
    if (visible || hiding) {
        HideInfoLine(true);
    }
}

// Either cuts the line off at once or plays the exit clip and deactivates the line when the clip
// has run. A hide already in progress is cancelled first, so that two of them cannot overlap.
void GamePlayUIManager::HideInfoLine(bool immediately) {
    StopRoutine(infoHide_);
    infoHide_ = {};
    if (immediately) {
        if (gameInfoTextAnim != nullptr) {
            gameInfoTextAnim->Stop();
            gameInfoTextAnim->Play("HideInfoTextImmediately");
        }
        SetActive(gameInfoLine, false);
        return;
    }
    const bool played = gameInfoTextAnim != nullptr && gameInfoTextAnim->Play("HideInfoText");
    // Deactivating earlier would cut the clip off. If the clip could not be played the delay is 0,
    // and the line goes without a wait.
    infoHide_ = StartRoutine(DeactivateInfoLineAfter(played ? gameInfoTextAnim->GetClipLength("HideInfoText") : 0));
}

Engine::Routine GamePlayUIManager::DeactivateInfoLineAfter(float seconds) {
    if (seconds > 0.0f) {
        co_await Engine::WaitForSeconds{seconds};
    }
    infoHide_ = {};
    SetActive(gameInfoLine, false);
}

// Empty when the line is hidden, even though the label still holds its last text.
std::string GamePlayUIManager::ShownInfoText() const {
    if (gameInfoLine == nullptr || !gameInfoLine->activeInHierarchy() || GameInfoText == nullptr) {
        return {};
    }
    return GameInfoText->text;
}

// ------------------------------------------------------------------ waiting and start

void GamePlayUIManager::SetWaitingForOpponent(float counter) {
    // 12.7 shows 12 seconds, and anything below 1, such as 0.9, already counts as run out.
    const auto seconds = static_cast<int32_t>(counter);  // truncated toward zero
    if (seconds > 0) {
        const std::string text = std::string(C::WAIT_FOR_OPPONENT_TO_JOIN) + " " + std::to_string(seconds) + " seconds  ";
        // The first tick goes through SetGameInfoText, which plays the entrance clip; later ticks
        // replace just the text, since replaying the clip each second would make the line jump.
        if (!isSet) {
            SetGameInfoText(text, false);
            isSet = true;
        } else if (GameInfoText != nullptr) {
            GameInfoText->text = text;
        }
        return;
    }
    SetGameInfoText(C::WAIT_FOR_OPPONENT_TO_JOIN_AFTER_TIMER_ENDS, false);
}

// The tick equal to startCount brings the line up and the others rewrite its text. From a start of
// 5, the 5 animates in, 4 to 1 change the number, and 0 writes its text and starts the exit.
void GamePlayUIManager::SetStartTime(int32_t timerCount, int32_t startCount, bool show) {
    if (!show) {
        HideInfoLine(false);
        return;
    }
    const std::string text = std::string(C::GAME_STARTING_IN) + " " + std::to_string(timerCount) + " Seconds.";
    if (timerCount == startCount) {
        SetGameInfoText(text, false);
    } else if (GameInfoText != nullptr) {
        GameInfoText->text = text;
    }
    if (timerCount <= 0) {
        HideInfoLine(false);
    }
}

// ------------------------------------------------------------------ turns

bool GamePlayUIManager::IsLocal(const std::string& playerName) const {
    const Common::BaseTable* base = CurrentTable();
    // dynamic_cast turns a null pointer into null, so without a game manager nobody counts as
    // local.
    const auto* table = dynamic_cast<const Table*>(base);
    return table != nullptr && StringExtensions::IsEqualsIgnoreCase(playerName, table->gamePlayer.playerName);
}

bool GamePlayUIManager::IsNineBall() const {
    return gameType_ == GameTypes::NineBall;
}

// Clears both clocks, then tells the player whose turn it is; SetPlayerTimer starts the right
// clock with its next tick.
void GamePlayUIManager::ChangeTurn(const Table& table, const TurnChangeBroadcastData& turnData) {
    for (GameplayUserDetails* panel : {localPlayerUIDetails, opponentPlayerUIDetails}) {
        if (panel != nullptr) {
            panel->ResetAndDisableTimer();
        }
    }
    if (StringExtensions::IsEqualsIgnoreCase(table.gamePlayer.playerName, table.activePlayer)) {
        Play(CLIP::PLAYER_TURN, true);
        LightHaptic();
        if (turnData.turnId == 1) {
            SetGameInfoText(C::YOUR_TURN_FIRST, true);
        } else {
            SetGameInfoText(C::YOUR_TURN, true);
            // In eight-ball, a player who is down to the eight has to call a pocket. The prompt
            // replaces the turn text just set, and its SetGameInfoText call also stops the timed
            // removal that text had started.
            if (table.ActiveAssignedBall() == BallType::Ball8 && table.gameDefinition.gameType == GameTypes::Classic) {
                // Holds the prompt until PocketCalled or HideGameInfoText clears the flag.
                isMessageSet = true;
                SetGameInfoText(kCallPocketText, false);
            }
        }
    } else {
        SetGameInfoText(C::OPPONENTS_TURN, true);
    }
    // Balls outside the highlight pictures have none to show.
    const int32_t lowest = turnData.lowestNumberedBall;
    // Balls count from 1 and the pictures from 0, so ball 3 lights entry 2. The lower bound
    // matters: 0 would pass the size test and then index before the start.
    if (lowest >= 1 && static_cast<std::size_t>(lowest) <= UIBallHighlight.size()) {
        SetActive(UIBallHighlight[static_cast<std::size_t>(lowest - 1)], true);
    }
}

// Does nothing unless the prompt is up, so calling a pocket does not remove an unrelated message.
void GamePlayUIManager::PocketCalled() {
    if (isMessageSet) {
        isMessageSet = false;
        HideInfoLine(false);
    }
}

void GamePlayUIManager::SetPlayerTimer(const Table& table, float remainingTime, int32_t totalTurnTime) {
    const bool local = StringExtensions::IsEqualsIgnoreCase(table.gamePlayer.playerName, table.activePlayer);
    GameplayUserDetails* panel = local ? localPlayerUIDetails : opponentPlayerUIDetails;
    // The share of the turn that is left: 7.5 of 30 seconds gives 0.25, with 8 as the rounded
    // number. A total of zero gives an empty clock instead of a division by zero.
    const float fill = totalTurnTime > 0 ? remainingTime / static_cast<float>(totalTurnTime) : 0.0f;
    if (panel != nullptr) {
        panel->SetTimerDataAndStart(static_cast<int32_t>(std::lround(remainingTime)), fill);
    }
    // One clock runs at a time: a tick of the turn that just ended, delivered after the
    // turn change, must not leave the other panel's clock up as well.
    if (GameplayUserDetails* other = local ? opponentPlayerUIDetails : localPlayerUIDetails) {
        other->ResetAndDisableTimer();
    }
    if (!local) {
        return;
    }
    // The warning sounds at most once per second of remaining time, however often ticks arrive.
    // From 6.0 the mark is 6; 5.5 is silent, 5.0 plays and moves the mark to 5, and 4.0 plays
    // next.
    if (remainingTime < 6.0f) {
        if (lastTimerSoundPlayedAt - remainingTime >= 1.0f) {
            Play(CLIP::LAST_5SECOND_TIMER, true);
            lastTimerSoundPlayedAt = remainingTime;
        }
    } else {
        // Keeps the mark level with the clock outside the last seconds, and so resets it for a new
        // turn.
        lastTimerSoundPlayedAt = remainingTime;
    }
}

// ------------------------------------------------------------------ scores

void GamePlayUIManager::ShowAssignedBallAnim(BallType ballType) {
    // Other ball types return before the flag is set, so the real assignment can still be
    // announced when it comes. After that, repeated scores with the same group show nothing.
    if (ballAssigned || (ballType != BallType::Stripe && ballType != BallType::Solid)) {
        return;
    }
    ballAssigned = true;
    Engine::GameObject* announcement = ballType == BallType::Stripe ? youAreStripeAnim : youAreSolidAnim;
    if (announcement != nullptr) {
        announcement->SetActive(true);
        if (auto* clips = announcement->GetComponent<Engine::ClipPlayer>()) {
            clips->Play("Show");
        }
        StartRoutine(HideAfter(announcement, kAnnouncementSeconds));
    }
}

Engine::Routine GamePlayUIManager::HideAfter(Engine::GameObject* object, float seconds) {
    // The object may be destroyed during the wait; the weak reference then yields null and nothing
    // is touched.
    Engine::WeakRef<Engine::GameObject> ref(object);
    co_await Engine::WaitForSeconds{seconds};
    if (Engine::GameObject* o = ref.get()) {
        o->SetActive(false);
    }
}

std::string GamePlayUIManager::ShownAnnouncement() const {
    if (youAreSolidAnim != nullptr && youAreSolidAnim->activeInHierarchy()) {
        return "solids";
    }
    if (youAreStripeAnim != nullptr && youAreStripeAnim->activeInHierarchy()) {
        return "stripes";
    }
    return {};
}

// Both players' pocketed balls go through here to one shared row, where ball 9 hides entry 8.
// Balls are only ever hidden, so repeating a ball does no harm, and ids outside the row are
// skipped.
void GamePlayUIManager::SetPlayerScore9ball(const std::vector<Ball>& PocketedBalls) {
    for (const Ball& ball : PocketedBalls) {
        if (ball.id >= 1 && static_cast<std::size_t>(ball.id) <= NineBallpocketedBallsUI.size()) {
            SetActive(NineBallpocketedBallsUI[static_cast<std::size_t>(ball.id - 1)], false);
        }
    }
}

// Updates a panel for each score and reports skips and fouls. The local player also gets the price
// and settings popups closed, the group announcement and any score message; for the opponent just
// skipped turns are reported.
void GamePlayUIManager::UpdateScore(const Table& table, const std::vector<Score>& scores) {
    const bool eightBall = table.gameDefinition.gameType == GameTypes::Classic;
    const bool nineBall = table.gameDefinition.gameType == GameTypes::NineBall;
    // Goes by the table's own game type instead of gameType_. Eight-ball refreshes the panel's
    // group and balls, while nine-ball updates the shared row and uses the panel for the skips
    // alone.
    const auto updatePanel = [&](GameplayUserDetails* panel, const Score& score) {
        if (panel == nullptr) {
            return;
        }
        if (eightBall) {
            panel->SetRemainingBalls(score.assignedBallType());
            panel->SetPlayerScore(score.pocketedBalls, score.remainingSkips, score.ball8Pocketed);
        } else if (nineBall) {
            SetPlayerScore9ball(score.pocketedBalls);
            panel->updateRemainingskips(score.remainingSkips);
        }
    };
    for (const Score& score : scores) {
        if (StringExtensions::IsEqualsIgnoreCase(score.playerName, table.gamePlayer.playerName)) {
            updatePanel(localPlayerUIDetails, score);
            if (priceInfoPopupBox != nullptr && priceInfoPopupBox->IsOnStack()) {
                priceInfoPopupBox->ShowPopup(false);
            }
            if (settingsPopupBox != nullptr) {
                settingsPopupBox->ShowPopup(false);
            }
            ShowAssignedBallAnim(score.assignedBallType());
            // A skipped turn takes precedence over the score's message, so one bubble and one
            // sound result. With 2 skips left the text ends "miss 2 more turns.", with 1 "miss 1
            // more turn.", and at 0 or less the game is lost.
            if (score.turnSkipped) {
                ShowMessageBubble(score.remainingSkips <= 0
                                      ? std::string("You lost as you skipped 3 turns")
                                      : "WARNING!\nYou will lose the game if you miss " +
                                            std::to_string(score.remainingSkips) + " more " +
                                            TurnWord(score.remainingSkips));
                Play(CLIP::FOUL, true);
            } else if (!score.message.empty()) {
                if (iconMessageBubble != nullptr) {
                    iconMessageBubble->ShowMessage(score.message, score.messageIcon);
                }
                Play(CLIP::FOUL, true);
            }
        } else {
            if (score.turnSkipped) {
                if (score.remainingSkips <= 0) {
                    SetGameInfoText("You won as opponent skipped 3 turns", true);
                } else {
                    // Turns the skips left into skips used, out of three: 2 left reads "skipped 1
                    // turn." and 1 left reads "skipped 2 turns.".
                    const int32_t skipped = 3 - score.remainingSkips;
                    ShowMessageBubble("Opponent skipped " + std::to_string(skipped) + " " + TurnWord(skipped));
                }
                Play(CLIP::FOUL, true);
            }
            updatePanel(opponentPlayerUIDetails, score);
        }
    }
}

// ------------------------------------------------------------------ result, fraud, notices

void GamePlayUIManager::SetResult(const Table& table, const ResultBroadcastData& resultData) {
    for (GameplayUserDetails* panel : {localPlayerUIDetails, opponentPlayerUIDetails}) {
        if (panel != nullptr) {
            panel->ResetAndDisableTimer();
        }
    }
    if (infoButton != nullptr) {
        infoButton->interactable = false;
    }
    SetActive(SettingsButton, false);
    SetActive(chatContainer, false);
    // Has to precede the result text: it may put its own message on the info line when the
    // opponent ran out of skips, and the result must replace that.
    UpdateScore(table, resultData.scores);
    const bool won = StringExtensions::IsEqualsIgnoreCase(resultData.winnerName, table.gamePlayer.playerName);
    std::string text = std::string(" ") + (won ? "You" : "Opponent") + " won";
    // The reason for leaving is added just for a win, whereas three missed turns are explained to
    // both sides, naming the loser: the loser reads "Opponent won as You skipped 3 turns".
    if (won && resultData.cause == "OPPONENT_LEFT") {
        text += " as opponent has left the game";
    } else if (resultData.cause == "OPPONENT_MISSED_3_TURNS") {
        text += std::string(" as ") + (won ? "Opponent" : "You") + " skipped 3 turns";
    }
    SetGameInfoText(text, true);
    Play(won ? CLIP::WINNER_SOUND : CLIP::LOSER_SOUND, true);
}

// The code and message go to the log; the player sees the fixed fraudMessage instead.
void GamePlayUIManager::ShowFraudPopup(const std::string& code, const std::string& message) {
    Debug::Log("ShowFraudPopup : " + code + " : " + message);
    Common::UI::GenericPopup* popup = Common::UI::GenericPopup::Build("Suspicious Activity", fraudMessage, false);
    popup->SetYesButton("Okay", [] {
        // Looked up when the button is pressed, not when the popup is built, as the manager may be
        // gone by then.
        if (GameManager* manager = GameManager::Instance()) {
            manager->Match().GoBackToPlatform(0.5f, Common::CloseClientReasons::Fraud);
        }
    });
    popup->ShowPopup(true);
}

void GamePlayUIManager::ShowNotice(const std::string& title, const std::string& message, const std::string& button,
                                   std::function<void()> onButton) {
    Common::UI::GenericPopup* popup = Common::UI::GenericPopup::Build(title, message, false);
    popup->SetYesButton(button, std::move(onButton));
    popup->ShowPopup(true);
}

void GamePlayUIManager::ShowMessageBubble(const std::string& text) {
    if (iconMessageBubble != nullptr) {
        // Passes -1 in the place where UpdateScore hands over a score's messageIcon.
        iconMessageBubble->ShowMessage(text, -1);
    }
}

void GamePlayUIManager::SetNetworkIndicators(int32_t strength) {
    if (networkIndicator != nullptr) {
        networkIndicator->UpdateStrength(strength);
    }
}

// ------------------------------------------------------------------ emojis and popups

void GamePlayUIManager::ShowEmoji(const std::string& senderName, const std::string& emojiId) {
    const auto& config = Common::BaseTable::config;
    // Chat counts as on while there is no configuration; LightHaptic treats vibration the same
    // way.
    if (config != nullptr && !config->IsChatOn()) {
        return;
    }
    // Only an emoji the table offers, from a player seated at it.
    const auto* table = dynamic_cast<const Table*>(CurrentTable());
    // Both lists given to AcceptIncoming stay empty when their source is missing: no table means
    // no seated names, no chat popup means no offered emojis.
    std::vector<std::string> seated;
    if (table != nullptr) {
        seated.push_back(table->gamePlayer.playerName);
        for (const Seat& seat : table->seats) {
            seated.push_back(seat.playerName);
        }
    }
    const std::vector<std::string> offered =
        chatPopupBox != nullptr ? chatPopupBox->EmojiIds() : std::vector<std::string>{};
    if (!Common::UI::EmojiPopupBox::AcceptIncoming(offered, seated, senderName, emojiId)) {
        return;
    }
    // The sender has been checked against the seats by now, so a name that is not the local
    // player's goes to the opponent's panel.
    GameplayUserDetails* panel = IsLocal(senderName) ? localPlayerUIDetails : opponentPlayerUIDetails;
    if (panel != nullptr) {
        panel->ShowEmoji(emojiId);
    }
}

// The price and chat popups are closed only if open, while the settings panel is told to close
// regardless of its state.
void GamePlayUIManager::ClosePopups() {
    if (priceInfoPopupBox != nullptr && priceInfoPopupBox->IsOnStack()) {
        priceInfoPopupBox->ShowPopup(false);
    }
    if (settingsPopupBox != nullptr) {
        settingsPopupBox->ShowPopup(false);
    }
    if (chatPopupBox != nullptr && chatPopupBox->isOpen) {
        chatPopupBox->ShowPopup(false);
    }
}

void GamePlayUIManager::SetFov() {
    if (camManager != nullptr) {
        camManager->SetFov();
    }
}

void GamePlayUIManager::SetPopupOpen(bool) {
    // The open popup covers the screen with its dimmer, which takes the touches the
    // cue would otherwise get; nothing else waits on it.
}

// Points into the game manager, so the result must not be kept beyond the manager's life; callers
// fetch it again each time.
const Common::BaseTable* GamePlayUIManager::CurrentTable() const {
    const GameManager* manager = GameManager::Instance();
    return manager != nullptr ? &manager->table() : nullptr;
}

void GamePlayUIManager::LeaveTable() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->LeaveTable();
    }
}

void GamePlayUIManager::SendEmoji(const std::string& emojiId) {
    if (GameManager* manager = GameManager::Instance()) {
        manager->SendEmoji(emojiId);
    }
}

// ------------------------------------------------------------------ effects

void GamePlayUIManager::Play(CLIP clip, bool restart) {
    if (SoundManager::Instance != nullptr) {
        SoundManager::Instance->PlayClip(clip, restart);
    }
}

// The gameplay code has its own clip type, which ScreenClip translates. The sound manager takes
// restart before volume, the reverse of this method's order.
void GamePlayUIManager::PlaySound(Gameplay::CLIP clip, float volume, bool restart) {
    if (SoundManager::Instance != nullptr) {
        SoundManager::Instance->PlayClip(ScreenClip(clip), restart, volume);
    }
}

void GamePlayUIManager::LightHaptic() {
    const auto& config = Common::BaseTable::config;
    if (config != nullptr && !config->IsVibrationOn()) {
        return;
    }
    Common::Utilities::MobileHaptics::GetInstance()->Low();
}

// Without a game manager the entry is dropped, not queued.
void GamePlayUIManager::SendClientLog(const std::string& data, const std::string& trigger) {
    if (GameManager* manager = GameManager::Instance()) {
        manager->Match().SendClientLog(data, trigger);
    }
}

}  // namespace Korvell::Games::Pool
