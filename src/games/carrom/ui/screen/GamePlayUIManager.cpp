/*
 * Turns table data, scores, timers and results into texts, sprites, sounds and visible objects.
 * Player names steer the data: localPlayerName_ is refreshed from the incoming table or local
 * player and compared without regard to case, which picks the bottom or the top panel. All info
 * line writers share one text and one pending removal routine, so the newest message wins.
 * ChangeTurn has to come before the short SetPlayerTimer, which relies on the active player stored
 * there. Scene references may be null; the small helpers at the top skip missing ones.
 */
#include "games/carrom/ui/screen/GamePlayUIManager.h"

#include <exception>

#include "common/debugger/Debug.h"
#include "common/extensions/StringExtensions.h"
#include "common/config/GameConfig.h"
#include "common/json/NumberText.h"
#include "common/launch/BaseTable.h"
#include "common/popups/EmojiPopupBox.h"
#include "common/popups/GenericPopup.h"
#include "common/popups/PopupBox.h"
#include "common/popups/PopupWidgets.h"
#include "common/popups/PriceInfoPopupBox.h"
#include "common/popups/QuitPopupBox.h"
#include "common/popups/SettingsPopupBox.h"
#include "common/utilities/ImageAnimation.h"
#include "common/utilities/MobileHaptics.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/carrom/launcher/CarromEnvConfig.h"
#include "games/carrom/protocol/GameTypes.h"
#include "games/carrom/protocol/PlayerSide.h"
#include "games/carrom/protocol/ResultBroadcastData.h"
#include "games/carrom/protocol/StatusBroadcastData.h"
#include "games/carrom/ui/popups/BoXGameStartTimerPopup.h"
#include "games/carrom/ui/popups/BoXStatusDialog.h"
#include "games/carrom/ui/screen/CameraManager.h"
#include "games/carrom/ui/screen/GameConstants.h"
#include "games/carrom/ui/screen/GameplayUserDetails.h"
#include "games/carrom/ui/screen/NetworkIndicator.h"
#include "games/carrom/ui/sound/SoundManager.h"

namespace Korvell::Games::Carrom {
namespace {

using Common::StringExtensions;
using Common::Debugger::Debug;
using C = GameConstants;

// Set in Awake by the first manager and cleared in that same manager's OnDestroy, so it is null
// before the scene wakes and after it goes.
GamePlayUIManager* gInstance = nullptr;

void Show(Engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

// Components have no active flag of their own here, so the whole object that carries the component
// is switched, along with whatever sits under it.
template <class T>
void ShowComponent(T* component, bool shown) {
    if (component != nullptr) {
        component->gameObject().SetActive(shown);
    }
}

void SetInteractable(Engine::Button* button, bool interactable) {
    if (button != nullptr) {
        button->interactable = interactable;
    }
}

void SetText(Engine::Text* label, const std::string& text) {
    if (label != nullptr) {
        label->text = text;
    }
}

// Does nothing while no sound manager exists, so a screen without sound still runs through its
// turn and result steps.
void Play(CLIP clip) {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayClip(clip, true);
    }
}

std::string Number(float value) {
    return Common::Json::NumberText::FormatFloat(value);
}

// Chat counts as on while no config has been set; only a config that says otherwise turns emojis
// off.
bool ChatOn() {
    const auto& config = Common::BaseTable::config;
    return config == nullptr || config->IsChatOn();
}

// The full stop is part of the word because the result ends the sentence. A count of 2 gives
// "turns.", while 1, and also 0, gives "turn."
std::string Turns(int count) {
    return count > 1 ? "turns." : "turn.";
}

bool IsFreestyleRegular(const std::string& gameType) {
    return StringExtensions::IsEqualsIgnoreCase(gameType, GameTypes::FreestyleRegular);
}

}  // namespace

GamePlayUIManager* GamePlayUIManager::instance() {
    return gInstance;
}

// ------------------------------------------------------------------ creation

void GamePlayUIManager::Awake() {
    // A second manager destroys its object and returns before isInstance_ is set. Start and
    // OnDestroy test that flag, so the duplicate neither hides shared objects nor clears the first
    // manager's registration.
    if (gInstance != nullptr && gInstance != this) {
        Engine::GameObject::Destroy(&gameObject());
        return;
    }
    gInstance = this;
    isInstance_ = true;
    // The popups get a pointer to a member of this object, so it has to be withdrawn before the
    // object dies; OnDestroy does that.
    Common::UI::PopupBox::SetHost(&popupHost_);
    if (genericPopup != nullptr) {
        Common::UI::GenericPopup::Template = genericPopup;
    }
    if (SettingsButton != nullptr) {
        // The settings and emoji buttons toggle: a press passes the opposite of isOpen, so a
        // second press closes the box. The references are read when the button is pressed, not
        // when the listener is added.
        SettingsButton->onClick.AddListener([this] {
            if (settingsPopupBox != nullptr) {
                settingsPopupBox->ShowPopup(!settingsPopupBox->isOpen);
            }
        });
    }
    if (EmojiButton != nullptr) {
        EmojiButton->onClick.AddListener([this] {
            if (emojiPopupBox != nullptr) {
                emojiPopupBox->ShowPopup(!emojiPopupBox->isOpen);
            }
        });
    }
    // Both the info and the trophy button open the same prize box. They only open it; a further
    // press asks for the open state again.
    for (Engine::Button* prize : {infoButton, trophyButton}) {
        if (prize != nullptr) {
            prize->onClick.AddListener([this] {
                if (priceInfoPopupBox != nullptr) {
                    priceInfoPopupBox->ShowPopup(true);
                }
            });
        }
    }
    if (leaveButton != nullptr) {
        leaveButton->onClick.AddListener([this] {
            if (quitPopupBox != nullptr) {
                quitPopupBox->ShowPopup(true);
            }
        });
    }
}

// Puts the screen into its state before play: buttons, banners, result texts and room code hidden,
// prize buttons visible but not pressable. StartGame later brings back the buttons and the room
// code.
void GamePlayUIManager::Start() {
    if (!isInstance_) {
        return;
    }
    ShowComponent(SettingsButton, false);
    ShowComponent(EmojiButton, false);
    Show(winText, false);
    Show(loseText, false);
    Show(LoseAnim, false);
    ShowComponent(GameRoomCodeLbl, false);
    Show(freestyleRulePanel, false);
    Show(youAreBlackAnim, false);
    Show(youAreWhiteAnim, false);
    Show(YouBreakPanelFreeStyle, false);
    Show(OpponentBreakPanelFreeStyle, false);
    SetInteractable(infoButton, false);
    SetInteractable(trophyButton, false);
    for (GameplayUserDetails* panel : {localPlayerUIDetails, opponentPlayerUIDetails}) {
        if (panel != nullptr) {
            panel->Initialize();
        }
    }
}

void GamePlayUIManager::OnDestroy() {
    if (!isInstance_) {
        return;
    }
    // The host is cleared only if it is still this screen's own. If another screen has already
    // registered its host, that registration must survive this one's end.
    if (Common::UI::PopupBox::Host() == &popupHost_) {
        Common::UI::PopupBox::SetHost(nullptr);
    }
    gInstance = nullptr;
}

bool GamePlayUIManager::IsLocal(const std::string& name) const {
    return StringExtensions::IsEqualsIgnoreCase(name, localPlayerName_);
}

// ------------------------------------------------------------------ game info, info line

void GamePlayUIManager::ShowGameInfo(const Table& table) {
    // isRealTable_ has to be stored before SetGameInfo runs, since that method uses it to decide
    // whether the prize container is visible.
    isRealTable_ = table.isRealTable;
    localPlayerName_ = table.gamePlayer.playerName;
    gameType_ = table.gameDefinition.gameType;
    SetGameInfo(table.gameDefinition);
}

void GamePlayUIManager::SetGameInfo(const Common::GameDefinition& gameDefinition) {
    SetText(GameRoomCodeLbl, gameDefinition.gameId);
    // The rupee sign and the formatted amount are built once, so the pool label, the winner label
    // and the prize box cannot show different amounts.
    const std::string prize = "\u20B9" + Number(gameDefinition.winAmount);
    SetText(PrizePoolLbl, prize);
    SetText(PrizeWinnerLbl, prize);
    if (priceInfoPopupBox != nullptr && priceInfoPopupBox->prizeText != nullptr) {
        priceInfoPopupBox->prizeText->text = "Winner gets " + prize;
    }
    Show(prizeContainer, isRealTable_);
    if (CarromEnvConfig::activeConfig.has_value()) {
        SetText(AppVersionText, CarromEnvConfig::Identifier);
    }
    RefreshLayout();
    // Win animation copies left by an earlier ShowWinAnim are removed and the holder is hidden, so
    // a new game starts with an empty holder and copies do not pile up.
    if (WinAnimHolder != nullptr) {
        for (Engine::GameObject* child : WinAnimHolder->children()) {
            Engine::GameObject::Destroy(child);
        }
        WinAnimHolder->SetActive(false);
    }
}

// The prize labels are laid out by fixed rectangles: nothing to rebuild.
void GamePlayUIManager::RefreshLayout() {}

void GamePlayUIManager::SetLoading() {
    SetGameInfoText(C::LOADING, false);
}

void GamePlayUIManager::SetGameInfoText(const std::string& infoText, bool autoRemove) {
    // A removal still pending from the previous message is stopped first. Without this, a message
    // set 2 seconds after a self-removing one would be blanked 1 second later, when the old
    // 3-second wait ran out.
    StopRoutine(infoRemoval_);
    infoRemoval_ = {};
    if (GameInfoText == nullptr) {
        return;
    }
    GameInfoText->text = infoText;
    // The label's object may have been switched off by SetWaitingForOpponent for a started game,
    // so writing the text alone would not make it visible.
    GameInfoText->gameObject().SetActive(true);
    // The removal routine is started only while this object is active in the hierarchy. Otherwise
    // the text stays until another message or an explicit clear replaces it.
    if (autoRemove && gameObject().activeInHierarchy()) {
        infoRemoval_ = StartRoutine(RemoveInfoTextAfter(kInfoTextSeconds));
    }
}

Engine::Routine GamePlayUIManager::RemoveInfoTextAfter(float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    // The handle is dropped because this routine is about to finish; a later SetGameInfoText then
    // has no old routine to stop.
    infoRemoval_ = {};
    SetText(GameInfoText, {});
}

// Empties the text but leaves the label's object active. The pending removal is stopped as well,
// so it cannot blank a message that is written afterwards.
void GamePlayUIManager::HideGameInfoTextImmediately() {
    StopRoutine(infoRemoval_);
    infoRemoval_ = {};
    SetText(GameInfoText, {});
}

void GamePlayUIManager::ClearInfoText() {
    HideGameInfoTextImmediately();
}

std::string GamePlayUIManager::infoText() const {
    // Uses the hierarchy state, so text under a hidden parent also reads as empty even though the
    // label still holds it.
    if (GameInfoText == nullptr || !GameInfoText->gameObject().activeInHierarchy()) {
        return {};
    }
    return GameInfoText->text;
}

void GamePlayUIManager::SetWaitingForOpponent(float counter) {
    // A counter of 12.9 gives "Your opponent should join in 12 seconds", and 0.5 still gives "0
    // seconds". Only zero or a negative counter switches to the failed-to-join text.
    if (counter > 0.0f) {
        // Whole seconds: the server's float seconds are truncated toward zero.
        SetGameInfoText(std::string(C::WAIT_FOR_OPPONENT_TO_JOIN) + " " +
                            std::to_string(static_cast<long long>(counter)) + " seconds",
                        false);
    } else {
        SetGameInfoText(C::WAIT_FOR_OPPONENT_TO_JOIN_AFTER_TIMER_ENDS, false);
    }
}

void GamePlayUIManager::SetWaitingForOpponent(float counter, const Table& table) {
    SetWaitingForOpponent(counter);
    // Once the game has started, the waiting text is written but its object is hidden. The next
    // SetGameInfoText call makes the line visible again.
    if (table.gameStarted && GameInfoText != nullptr) {
        GameInfoText->gameObject().SetActive(false);
    }
}

void GamePlayUIManager::ShowWaitingForOpponent(float counter, const Table& table) {
    SetWaitingForOpponent(counter, table);
}

// ------------------------------------------------------------------ start countdown, freestyle

void GamePlayUIManager::ShowGameStartTimer(const Table& table, std::int32_t count, bool show) {
    SetStartTime(table, count, show);
}

// Called for the countdown's ticks. A count of 5 writes "The Game is starting in 5 Seconds.", 0 is
// still written, and a negative count leaves the line as it was. With show false the line is
// emptied, whatever the count.
void GamePlayUIManager::SetStartTime(const Table& table, std::int32_t timerCount, bool show) {
    if (!show) {
        HideGameInfoTextImmediately();
    } else if (timerCount >= 0) {
        SetGameInfoText(std::string(C::GAME_STARTING_IN) + " " + std::to_string(timerCount) + " Seconds.", false);
    }
    // The rule panel opens on a positive count for the regular freestyle type, and isValuesSet
    // keeps later ticks from filling it again. On a countdown of 5, 4, 3 only the tick with 5 gets
    // through.
    if (timerCount > 0 && IsFreestyleRegular(table.gameDefinition.gameType) && !isValuesSet) {
        ShowFreeStyleUI(table);
    }
}

void GamePlayUIManager::ShowFreeStyleUI(const Table& table) {
    // Marked before the panel is filled, which makes this the one place where the countdown's
    // once-only check is satisfied. A direct call skips that check and fills the panel again with
    // the table's current values.
    isValuesSet = true;
    Show(freestyleRulePanel, true);
    SetText(whiteValueText, "+" + std::to_string(table.whiteValue));
    SetText(blackValueText, "+" + std::to_string(table.blackValue));
    SetText(redValueText, "+" + std::to_string(table.redValue));
    SetText(winConditionText, std::string(" ") + C::WINCONDITION + " " + std::to_string(table.targetValue) +
                                  " Points Wins.");
}

// Hides the rule panel and switches both player panels to their freestyle elements. StartGame
// calls it last, after ShowScoreElements has run on the same panels.
void GamePlayUIManager::SetFreestyleUI() {
    Show(freestyleRulePanel, false);
    for (GameplayUserDetails* panel : {localPlayerUIDetails, opponentPlayerUIDetails}) {
        if (panel != nullptr) {
            panel->UseFreestyleElements();
        }
    }
}

// ------------------------------------------------------------------ seats, start

void GamePlayUIManager::ShowSeats(const Table& table, bool showOpponent) {
    gameType_ = table.gameDefinition.gameType;
    SetSeatsData(table.seats, table.gamePlayer, showOpponent);
}

void GamePlayUIManager::SetSeatsData(const std::vector<Seat>& seats, const GamePlayer& localPlayer,
                                     bool showOpponent) {
    localPlayerName_ = localPlayer.playerName;
    // These point into the caller's vector and are used only within this call. With seats B, A, C
    // and local player A, B becomes the opponent, A the local seat, and C is ignored.
    const Seat* local = nullptr;
    const Seat* opponent = nullptr;
    for (const Seat& seat : seats) {
        if (local == nullptr && IsLocal(seat.playerName)) {
            // The first seat with the local name is taken as local. The opponent is the first seat
            // that does not take this branch, so the seats may arrive in either order.
            local = &seat;
        } else if (opponent == nullptr) {
            opponent = &seat;
        }
    }
    if (local != nullptr && localPlayerUIDetails != nullptr) {
        localPlayerUIDetails->SetUserData(*local, true);
    }
    if (opponent != nullptr && opponentPlayerUIDetails != nullptr) {
        opponentPlayerUIDetails->SetUserData(*opponent, showOpponent);
    }
    // The camera side and the coin colours wait until both seats are known and the opponent may be
    // shown. Before that, only the panels are filled.
    if (local != nullptr && opponent != nullptr && showOpponent) {
        SetPlayerView(local->seatPos);
        SetPlayerCarromMenColor(localPlayer.assignedCoinType);
    }
}

void GamePlayUIManager::SetPlayerView(std::int32_t seatPos) {
    if (camManager != nullptr) {
        // The seat position is cast straight to PlayerSide, so the numbering of seats has to agree
        // with that enum.
        camManager->SetPlayerSide(static_cast<PlayerSide>(seatPos));
    }
}

void GamePlayUIManager::SetPlayerCarromMenColor(CoinType color) {
    const bool white = color == CoinType::White;
    const bool black = color == CoinType::Black;
    // A coin type other than white or black leaves both sprites untouched. Otherwise the opponent
    // always gets the opposite colour, so only the local player's type is needed.
    if (!white && !black) {
        return;
    }
    if (localPlayerUIDetails != nullptr) {
        localPlayerUIDetails->SetCoinSprite(white ? whitePuckSprite : blackPuckSprite);
    }
    if (opponentPlayerUIDetails != nullptr) {
        opponentPlayerUIDetails->SetCoinSprite(white ? blackPuckSprite : whitePuckSprite);
    }
}

void GamePlayUIManager::StartGame(const std::vector<Seat>& seats, const GamePlayer& localPlayer,
                                  bool isFreestyle) {
    // Passing true makes the opponent visible and, with both seats present, also sets the camera
    // side and the coin colours. It can be called again with fresh seats, since each step sets a
    // state rather than toggling it.
    SetSeatsData(seats, localPlayer, true);
    for (GameplayUserDetails* panel : {localPlayerUIDetails, opponentPlayerUIDetails}) {
        if (panel != nullptr) {
            panel->ShowScoreElements();
        }
    }
    ShowComponent(SettingsButton, true);
    ShowComponent(EmojiButton, true);
    ShowComponent(GameRoomCodeLbl, true);
    EnableTableButtons(true);
    // Banners are put away in case one is still showing, for example one raised while this object
    // was inactive, when no hiding routine could be started.
    Show(youAreBlackAnim, false);
    Show(youAreWhiteAnim, false);
    Show(YouBreakPanelFreeStyle, false);
    Show(OpponentBreakPanelFreeStyle, false);
    if (isFreestyle) {
        SetFreestyleUI();
    }
}

void GamePlayUIManager::EnableTableButtons(bool enable) {
    SetInteractable(infoButton, enable);
    SetInteractable(trophyButton, enable);
}

// ------------------------------------------------------------------ turns

void GamePlayUIManager::ResetTimers() {
    // Both panels are reset, not just the one whose turn ended, so the caller needs no knowledge
    // of whose timer was running.
    for (GameplayUserDetails* panel : {localPlayerUIDetails, opponentPlayerUIDetails}) {
        if (panel != nullptr) {
            panel->ResetTimer();
        }
    }
}

// Stores the names that the short SetPlayerTimer needs, then stops both timers before announcing
// the turn. The local player gets a sound and a light vibration on each own turn; the break text
// and the banners belong to turn 1 alone. The turn time is not used here, as the timer calls bring
// their own total.
void GamePlayUIManager::ChangeTurn(const Table& table, float) {
    localPlayerName_ = table.gamePlayer.playerName;
    activePlayer_ = table.activePlayer;
    gameType_ = table.gameDefinition.gameType;
    ResetTimers();
    const bool firstTurn = table.turnId == 1;
    if (IsLocal(table.activePlayer)) {
        Play(CLIP::GAME_OPENING);
        if (auto* haptics = Common::Utilities::MobileHaptics::GetInstance()) {
            haptics->Low();
        }
        if (firstTurn) {
            SetGameInfoText(C::YOUR_TURN_FIRST, true);
        }
        // On an opponent's turn the freestyle rules stay as they are; the local player's turn puts
        // them away because the board is needed.
        Show(freestyleRulePanel, false);
    } else if (firstTurn) {
        // When the opponent breaks, the countdown text is cleared. On later opponent turns the
        // line is left alone, so a skip warning written just before can run its full time.
        HideGameInfoTextImmediately();
    }
    if (!firstTurn) {
        return;
    }
    // Regular freestyle announces who breaks; other game types announce the local player's colour.
    // If the coin type is neither black nor white, no banner appears.
    if (IsFreestyleRegular(table.gameDefinition.gameType)) {
        ShowBanner(table.activePlayer == table.gamePlayer.playerName ? YouBreakPanelFreeStyle
                                                                     : OpponentBreakPanelFreeStyle);
    } else if (table.gamePlayer.assignedCoinType == CoinType::Black) {
        ShowBanner(youAreBlackAnim);
    } else if (table.gamePlayer.assignedCoinType == CoinType::White) {
        ShowBanner(youAreWhiteAnim);
    }
}

// A banner is its animation: it shows for the animation's length and goes.
void GamePlayUIManager::ShowBanner(Engine::GameObject* banner) {
    if (banner == nullptr) {
        return;
    }
    banner->SetActive(true);
    // The banner is switched on even if this object is inactive, but it is then not timed. It
    // stays active until StartGame hides it.
    if (gameObject().activeInHierarchy()) {
        StartRoutine(HideAfter(banner, kBannerSeconds));
    }
}

Engine::Routine GamePlayUIManager::HideAfter(Engine::GameObject* object, float seconds) {
    // The object may be destroyed during the wait, so a weak reference is held and checked again
    // before use instead of the raw pointer.
    Engine::WeakRef<Engine::GameObject> ref(object);
    co_await Engine::WaitForSeconds{seconds};
    if (Engine::GameObject* o = ref.get()) {
        o->SetActive(false);
    }
}

void GamePlayUIManager::SetPlayerTimer(float remaining, std::int32_t total) {
    // The fuller overload takes a table, so one is made with just the stored names. It reads
    // nothing else from the table, which is why the remaining fields can keep their defaults.
    Table table;
    table.activePlayer = activePlayer_;
    table.gamePlayer.playerName = localPlayerName_;
    SetPlayerTimer(table, remaining, static_cast<float>(total));
}

void GamePlayUIManager::SetPlayerTimer(const Table& table, float remainingTime, float totalTurnTime) {
    // The name on turn selects the panel. Unlike the local side, the opponent's side must match
    // the seated name; a stale or unknown name moves no timer.
    const bool own = IsLocal(table.activePlayer);
    GameplayUserDetails* panel = own ? localPlayerUIDetails : opponentPlayerUIDetails;
    if (!own && (opponentPlayerUIDetails == nullptr ||
                 !StringExtensions::IsEqualsIgnoreCase(opponentPlayerUIDetails->playerName(), table.activePlayer))) {
        panel = nullptr;  // nobody seated is on turn
    }
    if (panel != nullptr) {
        panel->SetTimer(remainingTime, totalTurnTime);
    }
    // The warning sound is for the local player alone; the opponent's time runs down silently.
    if (!own) {
        return;
    }
    const float now = static_cast<float>(Engine::Time::time());
    // Plays at most once a second, however often this is called. While 6 or more seconds remain,
    // the stamp follows the clock. With one call a second, 6 left only stamps, 5 left comes a full
    // second later and plays, and so on down.
    if (remainingTime < kTimerWarningSeconds) {
        if (now - lastTimerSoundPlayedAt >= 1.0f) {
            lastTimerSoundPlayedAt = now;
            Play(CLIP::LAST_5SECOND_TIMER);
        }
    } else {
        lastTimerSoundPlayedAt = now;
    }
}

// ------------------------------------------------------------------ scores

void GamePlayUIManager::CloseTablePopups() {
    // The prize box is closed only if it is on the popup stack, while the settings box is told to
    // close in either case. The emoji and quit boxes are not touched.
    if (priceInfoPopupBox != nullptr && priceInfoPopupBox->IsOnStack()) {
        priceInfoPopupBox->ShowPopup(false);
    }
    if (settingsPopupBox != nullptr) {
        settingsPopupBox->ShowPopup(false);
    }
}

void GamePlayUIManager::UpdateScore(const Table& table, const std::vector<Score>& scores) {
    localPlayerName_ = table.gamePlayer.playerName;
    // Scores are handled in order and may both write the info line, in which case the later
    // entry's text is the one that stays.
    for (const Score& score : scores) {
        if (IsLocal(score.playerName)) {
            if (localPlayerUIDetails != nullptr) {
                localPlayerUIDetails->UpdateScore(score);
            }
            CloseTablePopups();
            // A skipped turn takes precedence over the server's message. With 2 skips left the
            // text ends in "if you miss 2 more turns."; with 1 left it ends in "1 more turn."; at
            // 0 or below it says the game is lost.
            if (score.turnSkipped) {
                SetGameInfoText(score.remainingSkips <= 0
                                    ? std::string("You lost as you skipped 3 turns")
                                    : "WARNING!\nYou will lose the game if you miss " +
                                          std::to_string(score.remainingSkips) + " more " +
                                          Turns(score.remainingSkips),
                                true);
            } else if (!score.message.empty()) {
                SetGameInfoText(score.message, true);
            }
            continue;
        }
        if (score.turnSkipped) {
            // The limit is 3 skips, so 2 remaining means 1 used: "Opponent skipped 1 turn." With 1
            // remaining it becomes "Opponent skipped 2 turns."
            const int skipped = 3 - score.remainingSkips;
            SetGameInfoText(score.remainingSkips <= 0
                                ? std::string("You won as opponent skipped 3 turns")
                                : "Opponent skipped " + std::to_string(skipped) + " " + Turns(skipped),
                            true);
        }
        // Any score that is not the local player's goes to the opponent's panel without a name
        // check, unlike in SetRoundScore.
        if (opponentPlayerUIDetails != nullptr) {
            opponentPlayerUIDetails->UpdateScore(score);
        }
    }
}

void GamePlayUIManager::SetRoundScore(const Table& table) {
    for (const Score& score : table.scores) {
        // Starts as null for each score, so a name that matches neither panel changes nothing
        // instead of landing on the panel of the score before it.
        GameplayUserDetails* panel = nullptr;
        if (IsLocal(score.playerName)) {
            panel = localPlayerUIDetails;
        } else if (opponentPlayerUIDetails != nullptr &&
                   StringExtensions::IsEqualsIgnoreCase(opponentPlayerUIDetails->playerName(), score.playerName)) {
            panel = opponentPlayerUIDetails;
        }
        if (panel != nullptr) {
            panel->SetRoundScore(score.roundsWon);
            panel->SetSkips(score.remainingSkips);
        }
    }
    // Joins the room code and the round: game id "AB12" in round 2 reads "AB12-2". This replaces
    // the plain id written by SetGameInfo.
    SetText(GameRoomCodeLbl, table.gameDefinition.gameId + "-" + std::to_string(table.roundId));
}

// ------------------------------------------------------------------ result, fraud

void GamePlayUIManager::ShowResult(const Table& table, const ResultBroadcastData& data) {
    SetResult(table, data);
}

void GamePlayUIManager::SetResult(const Table& table, const ResultBroadcastData& resultData) {
    localPlayerName_ = table.gamePlayer.playerName;
    // Timers, popups, buttons and the info line are dealt with before the winner is looked at, so
    // the table is closed down even when the winner turns out to be unknown.
    ResetTimers();
    CloseTablePopups();
    EnableTableButtons(false);
    ShowComponent(SettingsButton, false);
    ShowComponent(EmojiButton, false);
    HideGameInfoTextImmediately();
    if (IsLocal(resultData.winnerName)) {
        Play(CLIP::WINNER_SOUND);
        ShowWinAnim();
        return;
    }
    // The winner must match the seated opponent by name; not being the local player is not enough
    // to show a loss. An empty winner name is ruled out first, so it cannot match a panel that has
    // no name yet.
    const bool opponentWon = opponentPlayerUIDetails != nullptr &&
                             !resultData.winnerName.empty() &&
                             StringExtensions::IsEqualsIgnoreCase(opponentPlayerUIDetails->playerName(),
                                                                  resultData.winnerName);
    if (!opponentWon) {
        // Neither banner tells the truth about a winner who is not at this table.
        Debug::LogWarning("SetResult : the winner \"" + resultData.winnerName + "\" is not seated here");
        return;
    }
    ShowLoseAnim();
}

void GamePlayUIManager::ShowWinAnim() {
    if (WinAnimHolder != nullptr && WinAnimTemplate != nullptr) {
        WinAnimHolder->SetActive(true);
        // A copy is played and the template is left unchanged for the next win. SetGameInfo later
        // removes the copy from the holder.
        Engine::GameObject* copy = Common::UI::PopupWidgets::Copy(*WinAnimTemplate, WinAnimHolder);
        copy->transform().localPosition = {0, 0, 0};
        copy->transform().localRotation = Engine::Quaternion::identity();
        copy->transform().localScale = {1, 1, 1};
        // For a rect transform, the anchored position is reset too, so the copy sits at its anchor
        // in the holder wherever the template was placed.
        if (auto* rect = copy->GetComponent<Engine::RectTransform>()) {
            rect->SetAnchoredPosition({0, 0});
        }
        // The copy is activated before its animations are enabled and started, so it also works
        // with a template that is kept inactive.
        copy->SetActive(true);
        for (auto* animation : copy->GetComponentsInChildren<Common::Utilities::ImageAnimation>(true)) {
            animation->SetEnabled(true);
            animation->StartDelayedAnimation();
        }
    }
    Show(winText, true);
}

void GamePlayUIManager::ShowLoseAnim() {
    Show(loseText, true);
}

// Returns false when no popup template is registered; nothing is shown and onButton is not called,
// so the caller has to continue by itself. The button is set up before the popup opens.
bool GamePlayUIManager::ShowNotice(const std::string& title, const std::string& message, const std::string& button,
                                   std::function<void()> onButton) {
    if (Common::UI::GenericPopup::Template == nullptr) {
        return false;
    }
    Common::UI::GenericPopup* popup = Common::UI::GenericPopup::Build(title, message, false);
    popup->SetYesButton(button, std::move(onButton));
    popup->ShowPopup(true);
    return true;
}

void GamePlayUIManager::ShowFraudPopup(const std::string& message, const std::string& code) {
    // For callers that need no follow-up: the button gets an empty action, and whether the popup
    // could be shown is not reported.
    ShowFraudPopup(message, code, [] {});
}

bool GamePlayUIManager::ShowFraudPopup(const std::string&, const std::string&, std::function<void()> onOkay) {
    // The server's message and code are not shown.
    return ShowNotice("Suspicious Activity", fraudMessage, "Okay", std::move(onOkay));
}

// ------------------------------------------------------------------ emoji, network

bool GamePlayUIManager::HasEmoji(const std::string& emojiId) const {
    // The local panel's emoji holder serves as the list of known emojis for both players. An id is
    // known if the holder has a child of that name; an empty id or a missing holder counts as
    // unknown.
    const GameplayUserDetails* panel = localPlayerUIDetails;
    return panel != nullptr && panel->emojiHolder != nullptr && !emojiId.empty() &&
           panel->emojiHolder->FindChild(emojiId) != nullptr;
}

void GamePlayUIManager::ShowEmoji(const std::string& senderName, const std::string& emojiId) {
    // With chat off the emoji is dropped without a log entry. An unknown sender or emoji, by
    // contrast, is logged before it is dropped.
    if (!ChatOn()) {
        return;
    }
    GameplayUserDetails* panel = nullptr;
    if (IsLocal(senderName)) {
        // The sender decides which panel plays the emoji, and an empty sender name cannot match
        // the opponent.
        panel = localPlayerUIDetails;
    } else if (opponentPlayerUIDetails != nullptr && !senderName.empty() &&
               StringExtensions::IsEqualsIgnoreCase(opponentPlayerUIDetails->playerName(), senderName)) {
        panel = opponentPlayerUIDetails;
    }
    if (panel == nullptr) {
        Debug::LogWarning("ShowEmoji : ignored emoji from a sender not at the table : " + senderName);
        return;
    }
    if (!HasEmoji(emojiId)) {
        Debug::LogWarning("ShowEmoji : ignored unknown emoji : " + emojiId);
        return;
    }
    panel->ShowEmoji(emojiId);
}

void GamePlayUIManager::SetNetworkIndicators(std::int32_t strength) {
    if (networkIndicator != nullptr) {
        networkIndicator->SetNetworkIndicators(strength);
    }
}

bool GamePlayUIManager::IsPopupOpen() const {
    // Asks about popups in general, not just the boxes referenced by this screen.
    return Common::UI::PopupBox::IsAnyPopupVisible();
}

// ------------------------------------------------------------------ best of three

void GamePlayUIManager::ShowBoxGameStartTimer(const Table& table, float remaining, bool show) {
    // The round-start popup and the status dialog do their own work; these methods pass the values
    // on and do nothing where the scene has no such popup.
    if (boXGameStartTimerPopup != nullptr) {
        boXGameStartTimerPopup->ShowBoxGameStartTimer(table, remaining, show);
    }
}

void GamePlayUIManager::UpdateBoxGameStartTimer(std::int32_t remaining, bool show) {
    if (boXGameStartTimerPopup != nullptr) {
        boXGameStartTimerPopup->UpdateBoxGameStartTimer(remaining, show);
    }
}

void GamePlayUIManager::ShowStatusDialog(const Table& table, const StatusBroadcastData& statusData) {
    if (boXStatusDialog != nullptr) {
        boXStatusDialog->Show(table, statusData);
    }
}

void GamePlayUIManager::HideStatusDialog() {
    if (boXStatusDialog != nullptr) {
        boXStatusDialog->Hide();
    }
}

void GamePlayUIManager::UpdateStatusTimer(float remaining, std::int32_t total) {
    if (boXStatusDialog != nullptr) {
        // The dialog takes its total as a float, so the whole seconds from the interface are
        // converted here.
        boXStatusDialog->UpdateStatusTimer(remaining, static_cast<float>(total));
    }
}

}  // namespace Korvell::Games::Carrom
