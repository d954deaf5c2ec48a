/*
 * Turns table state and server messages into what the game screen shows: seat panels, roll button,
 * dice, info line, timers, prizes and popups. Players are mapped to panels by their colour
 * relative to the local player, who sits at panel 0. A turn runs through OnTurnChanged, then
 * OnRollDiceButton passes the press to onRollDice, and OnDiceRolled shows the number that comes
 * back. ApplyPlayers is the shared refresh behind turn changes and results, so work that marks the
 * active player has to follow it. Scene references may be unset and are checked before use.
 */
#include "games/ludo/game/GamePlayUIManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include "common/config/GameConfig.h"
#include "common/debugger/Debug.h"
#include "common/extensions/StringExtensions.h"
#include "common/json/NumberText.h"
#include "common/launch/BaseTable.h"
#include "common/overlay/OverlayMessage.h"
#include "common/popups/EmojiPopupBox.h"
#include "common/popups/GenericPopup.h"
#include "common/popups/PriceInfoPopupBox.h"
#include "common/popups/QuitPopupBox.h"
#include "common/popups/SettingsPopupBox.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "games/ludo/api/ReportIssue.h"
#include "games/ludo/board/PawnType.h"
#include "games/ludo/dice/PlayerDiceUI.h"
#include "games/ludo/game/LudoGameManager.h"
#include "games/ludo/launcher/LudoEnvConfig.h"
#include "games/ludo/launcher/LudoGameStatusEvents.h"
#include "games/ludo/launcher/Table.h"
#include "games/ludo/protocol/ConnectAckData.h"
#include "games/ludo/protocol/DiceRolledBroadcastData.h"
#include "games/ludo/protocol/ResultBroadcastData.h"
#include "games/ludo/protocol/TurnChangeBroadcastData.h"
#include "games/ludo/ui/popups/LudoPopupTable.h"
#include "games/ludo/ui/popups/ReportPopupBox.h"
#include "games/ludo/ui/popups/RulesPopup.h"
#include "games/ludo/ui/screen/LudoGameConstants.h"
#include "games/ludo/ui/screen/NetworkIndicator.h"
#include "games/ludo/ui/screen/PlayerUI.h"
#include "games/ludo/ui/screen/ScoreTileManager.h"
#include "games/ludo/ui/sound/LudoSoundManager.h"

namespace Korvell::Games::Ludo {
namespace {

using Common::StringExtensions;
using Common::Debugger::Debug;
using C = LudoGameConstants;

constexpr const char* kSpeed = "speed_regular";
constexpr const char* kClassic = "classic_regular";

void Show(Engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

// Switches the whole object that carries the component, so everything else on that object goes
// with it.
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

void Play(CLIP clip) {
    if (LudoSoundManager::Instance != nullptr) {
        LudoSoundManager::Instance->PlayClip(clip, true);
    }
}

// A player that lacks the clip is skipped, so one animation can be absent from a scene without
// affecting the rest.
void PlayClip(Engine::ClipPlayer* player, const char* clip) {
    if (player != nullptr && player->HasClip(clip)) {
        player->Play(clip);
    }
}

std::string Amount(float value) {
    return Common::Json::NumberText::FormatFloat(value);
}

std::string Rupees(float value) {
    return "\u20B9" + Amount(value);
}

// Pads to two digits: 5 becomes "05", while 125 stays "125". The buffer holds any 32-bit int with
// its sign and terminator.
std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// Prefers the colour the player data names and falls back to the player index when that is 0 to 3.
// Anything else gives none, for which PanelOf returns null.
PawnType ColourOf(const Player& player) {
    const PawnType named = player.pawnType();
    if (IsPlayable(named)) {
        return named;
    }
    return player.playerIndex >= 0 && player.playerIndex < 4 ? static_cast<PawnType>(player.playerIndex)
                                                             : PawnType::none;
}

}  // namespace

// ------------------------------------------------------------------ creation

void GamePlayUIManager::Awake() {
    // Everything starts hidden or disabled, and later session steps switch on what they need. The
    // listeners look up their popup at the moment of the click, so a popup assigned after Awake
    // still works.
    for (PlayerUI* panel : playerUIs) {
        ShowComponent(panel, false);
    }
    EnableButtons(false, kSpeed);
    ShowComponent(genericPopup, false);
    Show(ToastMessage_Classic, false);
    if (rollDiceButton != nullptr) {
        rollDiceButton->interactable = false;
        rollDiceButton->onClick.AddListener([this] { OnRollDiceButton(); });
    }
    if (SettingsButton != nullptr) {
        SettingsButton->onClick.AddListener([this] {
            if (settingsPopup != nullptr) {
                // Passes the opposite of the current state, so the same button opens and closes
                // the popup.
                settingsPopup->ShowPopup(!settingsPopup->isOpen);
            }
        });
    }
    if (RulesPanel != nullptr) {
        RulesPanel->onClick.AddListener([this] {
            if (rulesPopup != nullptr) {
                rulesPopup->ShowPopup(true);
            }
        });
    }
    if (ChatButton != nullptr) {
        ChatButton->onClick.AddListener([this] {
            if (emojiPopup != nullptr) {
                emojiPopup->ShowPopup(!emojiPopup->isOpen);
            }
        });
    }
    if (exitButton != nullptr) {
        exitButton->onClick.AddListener([this] {
            if (quitPopup != nullptr) {
                quitPopup->ShowPopup(true);
            }
        });
    }
    if (reportAnIssueButton != nullptr) {
        reportAnIssueButton->onClick.AddListener([this] {
            // The report popup takes precedence; reportIssue is used only when that popup is not
            // set.
            if (reportPopup != nullptr) {
                reportPopup->ShowPopup(true);
            } else if (reportIssue != nullptr) {
                reportIssue->ShowPopup(true);
            }
        });
    }
    if (prizeInfoButton != nullptr) {
        prizeInfoButton->onClick.AddListener([this] {
            if (priceInfoPopup != nullptr) {
                priceInfoPopup->ShowPopup(true);
            }
        });
    }
    if (scoreTileManager != nullptr) {
        scoreTileManager->onPressed = [this] {
            // Open popups are closed before the score press is reported.
            CloseOpenedPopUps();
            if (LudoGameManager* manager = LudoGameManager::Instance()) {
                manager->WriteLudoGameStatusCTEvent(LudoGameStatusEvents::LudoScore);
            }
        };
    }
}

// ------------------------------------------------------------------ panels

int GamePlayUIManager::GetOffsetIndex(PawnType pawnType, int playerIndex) {
    // Counts colours onward from the local player's, so the local colour gives 0. For colour 0 and
    // local index 2, -2 % 4 stays -2 in C++, and adding 4 before the second remainder gives panel
    // 2. A local index outside 0..3 counts as 0.
    const int p = static_cast<int>(pawnType);
    const int c = playerIndex >= 0 && playerIndex < 4 ? playerIndex : 0;
    return ((p - c) % 4 + 4) % 4;
}

// Returns null for a colour that cannot be played and also when the panel slot itself is empty, so
// callers have to check.
PlayerUI* GamePlayUIManager::PanelOf(const Table& table, PawnType pawnType) const {
    if (!IsPlayable(pawnType)) {
        return nullptr;
    }
    return playerUIs[static_cast<std::size_t>(GetOffsetIndex(pawnType, table.playerIndex()))];
}

// Seats are searched first and the player list second, where the colour may come from the player
// index. The names are compared without regard to case.
PlayerUI* GamePlayUIManager::PanelOfPlayer(const Table& table, const std::string& playerName) const {
    for (const Seat& seat : table.seats) {
        if (StringExtensions::IsEqualsIgnoreCase(seat.playerName, playerName)) {
            return PanelOf(table, seat.pawnType());
        }
    }
    for (const Player& player : table.players) {
        if (StringExtensions::IsEqualsIgnoreCase(player.playerName, playerName)) {
            return PanelOf(table, ColourOf(player));
        }
    }
    return nullptr;
}

// An empty name is rejected first, because it would otherwise match a local player whose name is
// not set yet.
bool GamePlayUIManager::IsLocal(const Table& table, const std::string& name) const {
    return !name.empty() && StringExtensions::IsEqualsIgnoreCase(name, table.gamePlayer.playerName);
}

// ------------------------------------------------------------------ session steps

void GamePlayUIManager::SetLoading() {
    Show(GameTimerPopup, false);
    SetGameInfoText(C::LOADING, false);
}

// A zero win amount hides the reward section. With three or more players the total adds both
// prizes, so 60 and 20 show 80; with two players there is no runner-up and the total is the win
// amount. A prize with fewer than two players is hidden as well.
void GamePlayUIManager::SetGameInfo(const Common::GameDefinition& definition) {
    const bool prize = definition.winAmount != 0;
    if (!prize) {
        Show(rewardSection, false);
    } else if (definition.players >= 3) {
        Show(rewardSection, true);
        Show(runnerUpParent, true);
        Show(infoBox4mem, true);
        Show(infoBox2mem, false);
        if (winnerTextLabel != nullptr) {
            winnerTextLabel->text = Rupees(definition.winAmount);
        }
        if (runnerTextLabel != nullptr) {
            runnerTextLabel->text = Rupees(definition.runnerupAmount);
        }
        if (WinnerAmountText != nullptr) {
            WinnerAmountText->text = Amount(definition.winAmount + definition.runnerupAmount);
        }
    } else if (definition.players == 2) {
        Show(rewardSection, true);
        Show(runnerUpParent, false);
        Show(infoBox2mem, true);
        Show(infoBox4mem, false);
        if (WinnerAmountText != nullptr) {
            WinnerAmountText->text = Amount(definition.winAmount);
        }
        if (winnerTextLabel != nullptr) {
            winnerTextLabel->text = Rupees(definition.winAmount);
        }
    } else {
        Show(rewardSection, false);
    }
    if (rewardSectionContentFitter != nullptr) {
        // The fitter is switched off while the texts change and comes back at the end of the
        // frame, when the section is rebuilt with them. While this object is inactive no routine
        // is started, so the fitter is switched on again at once.
        rewardSectionContentFitter->SetEnabled(false);
        if (gameObject().activeInHierarchy()) {
            StartRoutine(RelayoutRewardSection());
        } else {
            rewardSectionContentFitter->SetEnabled(true);
        }
    }
    if (identifierText != nullptr) {
        identifierText->text = LudoEnvConfig::Identifier;
    }
    if (gameIdText != nullptr) {
        gameIdText->text = definition.gameId;
    }
}

Engine::Routine GamePlayUIManager::RelayoutRewardSection() {
    co_await Engine::WaitForEndOfFrame{};
    // Checked again, since the field may have been cleared while the routine was waiting.
    if (rewardSectionContentFitter != nullptr) {
        rewardSectionContentFitter->SetEnabled(true);
        rewardSectionContentFitter->Rebuild();
    }
}

// Keeps the build time for SetTurnIdInIdentifier, which composes the same label with a turn
// number. An empty identifier leaves the label blank rather than showing a bare suffix.
void GamePlayUIManager::AppendServerVersionInIdentifier(const std::string& buildTime) {
    if (LudoEnvConfig::isProdEnv()) {
        return;
    }
    serverBuildTime = buildTime;
    if (identifierText != nullptr) {
        identifierText->text = LudoEnvConfig::Identifier.empty()
                                   ? std::string()
                                   : LudoEnvConfig::Identifier + "_server_" + buildTime;
    }
}

void GamePlayUIManager::SetTurnIdInIdentifier(std::int32_t turnId) {
    if (identifierText == nullptr) {
        return;
    }
    // Built from its parts each time instead of being appended to, so turn ids do not pile up.
    // With identifier "x", build time "y" and turn 7 it reads "x_server_y_turnid_7".
    identifierText->text =
        LudoEnvConfig::Identifier.empty()
            ? std::string()
            : LudoEnvConfig::Identifier + "_server_" + serverBuildTime + "_turnid_" + std::to_string(turnId);
}

void GamePlayUIManager::SetWaitingForOpponent(float counter, const Table& table) {
    // Tested first, so a countdown update arriving after the start clears the waiting text instead
    // of bringing it back.
    if (table.gameStarted) {
        HideGameInfoTextImmediately();
        return;
    }
    if (counter > 0) {
        // Rounds up: 2.1 shows 3 and 0.4 shows 1, so the countdown does not read 0 before it has
        // ended.
        const int seconds = static_cast<int>(std::ceil(counter));
        SetGameInfoText(
            std::string(C::WAIT_FOR_OPPONENT_TO_JOIN) + " " + std::to_string(seconds) + " seconds", false);
    } else {
        SetGameInfoText(C::WAIT_FOR_OPPONENT_TO_JOIN_AFTER_TIMER_ENDS, false);
    }
}

// The flag tells the popup whether these are the classic rules. The comparison is exact, and
// another game type leaves the popup as it was.
void GamePlayUIManager::SetRulesPanelData(const ConnectAckData& data, const std::string& gameType) {
    if (rulesPopup == nullptr) {
        return;
    }
    if (gameType == kSpeed) {
        rulesPopup->SetRulesPanelData(data, false);
    } else if (gameType == kClassic) {
        rulesPopup->SetRulesPanelData(data, true);
    }
}

// Fills the panel of each seat that has a colour, or just the local one while opponent details are
// held back. The turn mark is removed and the roll button disabled, so OnTurnChanged has to run
// before anyone can roll.
void GamePlayUIManager::ShowSeats(const Table& table, bool showOpponentDetails) {
    const bool speed = StringExtensions::IsEqualsIgnoreCase(table.gameDefinition.gameType, kSpeed);
    for (const Seat& seat : table.seats) {
        const PawnType colour = seat.pawnType();
        if (!IsPlayable(colour)) {
            Debug::LogWarning("ShowSeats : seat of " + seat.playerName + " has no colour");
            continue;
        }
        const int index = GetOffsetIndex(colour, table.playerIndex());
        Debug::Log("ShowSeats : colour " + std::to_string(static_cast<int>(colour)) + " local colour " +
                   std::to_string(table.playerIndex()) + " panel " + std::to_string(index));
        PlayerUI* panel = playerUIs[static_cast<std::size_t>(index)];
        if (panel == nullptr) {
            continue;
        }
        // This comparison is case-sensitive, unlike IsLocal.
        if (seat.playerName == table.gamePlayer.playerName || showOpponentDetails) {
            panel->ShowScoreFields(speed);
            panel->SetSeatData(seat);
            panel->RemoveTurn();
        }
    }
    SetInteractable(rollDiceButton, false);
}

// A negative count leaves the text as it is. The text is written before show is looked at, so with
// show false it ends up empty whatever the count.
void GamePlayUIManager::SetStartTime(const Table& table, std::int32_t timerCount, bool show) {
    if (timerCount >= 0) {
        SetGameInfoText(std::string(C::GAME_STARTING_IN) + " " + std::to_string(timerCount) + " Seconds.",
                        false);
    }
    if (!show && GameInfoText != nullptr) {
        GameInfoText->text.clear();
    }
    // The classic hint appears during the countdown and only if some pawns are to stay in the
    // base; OnTurnChanged hides it.
    if (timerCount > 0 && table.gameDefinition.gameType == kClassic && table.noOfPawnsToBeKeptInBase > 0) {
        Show(ToastMessage_Classic, true);
    }
}

void GamePlayUIManager::SetGameTimer(const Table&, std::int32_t timerCount, bool show) {
    Show(GameTimerPopup, true);
    if (timerCount >= 0 && GameTimerText != nullptr) {
        // 125 seconds give 125 / 60 = 2 and 125 % 60 = 5, shown as "02 : 05".
        GameTimerText->text = TwoDigits(timerCount / 60) + " : " + TwoDigits(timerCount % 60);
    }
    if (!show && GameInfoText != nullptr) {
        GameInfoText->text.clear();
    }
}

void GamePlayUIManager::EnableButtons(bool enable, const std::string& gameType) {
    // The score button belongs to the speed game, so enabling the others for another game type
    // still hides it.
    const bool score = enable && StringExtensions::IsEqualsIgnoreCase(gameType, kSpeed);
    Show(ScoreButton, score);
    ShowComponent(exitButton, enable);
    Show(chatButtonParent, enable);
}

// ------------------------------------------------------------------ turns

void GamePlayUIManager::OnTurnChanged(const Table& table, const TurnChangeBroadcastData& turnData) {
    // ApplyPlayers clears the turn marks and sets the roll button's animation to idle, so marking
    // the active panel and starting the shine have to come after it. When the game is over the
    // player data is still refreshed, but nobody is given a turn.
    Show(ToastMessage_Classic, false);
    SetTurnIdInIdentifier(turnData.turnId);
    ApplyPlayers(table, turnData.activePlayer, turnData.players, turnData.turnId);
    if (turnData.isGameOver) {
        return;
    }
    const bool local = IsLocal(table, turnData.activePlayer);
    SetInteractable(rollDiceButton, local);
    if (PlayerUI* active = PanelOfPlayer(table, turnData.activePlayer)) {
        active->SetTurn();
    }
    // Starts the warning sound's one-second spacing afresh for this turn.
    lastTimerSoundPlayedAt = static_cast<float>(Engine::Time::time());
    if (!local) {
        if (playerDiceUI != nullptr) {
            // While another player has the turn, the hidden die records a throw for the local
            // player's next roll.
            playerDiceUI->prepareDiceForRoll();
        }
        return;
    }
    if (playerDiceUI != nullptr) {
        // On the player's own turn the die is hidden and its physics switched off. A recording
        // that is still running is left to finish.
        playerDiceUI->PrepareDiceForSelf();
    }
    PlayClip(buttonAnimation, "ButtonShineAnim");
    Play(CLIP::PLAYER_TURN);
}

// Refreshes the panels with the active player and turn id the table already holds. The roll
// button's interactable state is not touched.
void GamePlayUIManager::SetPlayersTurnData(const Table& table, const std::vector<Player>& players) {
    ApplyPlayers(table, table.activePlayer, players, table.turnId);
}

// With no active player nothing is applied, not even the player data. For the others each panel is
// found by colour, filled and stripped of its turn mark; the local player's message goes to the
// info line and disappears by itself.
void GamePlayUIManager::ApplyPlayers(const Table& table, const std::string& activePlayer,
                                     const std::vector<Player>& players, std::int32_t turnId) {
    if (activePlayer.empty()) {
        return;
    }
    // The emoji popup is closed when the turn is the local player's.
    if (IsLocal(table, activePlayer) && emojiPopup != nullptr) {
        emojiPopup->ShowPopup(false);
    }
    PlayClip(buttonAnimation, "ShineIdle");
    // Falls back to the length of the list when the game definition gives no player count.
    const std::int32_t playerCount = table.gameDefinition.players > 0
                                         ? table.gameDefinition.players
                                         : static_cast<std::int32_t>(players.size());
    for (const Player& player : players) {
        PlayerUI* panel = PanelOf(table, ColourOf(player));
        if (panel == nullptr) {
            continue;
        }
        // A player who left loses the seat unless they are a winner, whose panel stays filled.
        if (player.isLeftTable && !player.isWinner) {
            panel->RemoveSeat();
            continue;
        }
        panel->SetPlayerData(player, table.gameDefinition.gameType, turnId, playerCount);
        panel->RemoveTurn();
        Debug::LogWarning(" player.playerName : " + player.playerName + " : " + activePlayer + " ");
        if (IsLocal(table, player.playerName) && !player.message.empty()) {
            SetGameInfoText(player.message, true);
        }
    }
    // The warning belongs to the timer that was running before this update, so it is stopped once
    // the panels are refreshed.
    StopTimerWarning();
}

void GamePlayUIManager::StopTimerWarning() {
    if (LudoSoundManager::Instance != nullptr) {
        LudoSoundManager::Instance->StopClip(CLIP::TURN_TIMER_ENDING);
    }
}

// Updates the active player's panel for any turn, but sounds the warning for the local player
// alone.
void GamePlayUIManager::UpdateTurnTimer(const Table& table, float remainingTime, float totalTime) {
    if (PlayerUI* active = PanelOfPlayer(table, table.activePlayer)) {
        active->UpdateTimer(remainingTime, totalTime);
    }
    if (!IsLocal(table, table.activePlayer)) {
        return;
    }
    const float now = static_cast<float>(Engine::Time::time());
    // Above the limit the timestamp follows the clock, so the first warning comes about a second
    // after the limit is crossed: crossed at 10.0, it plays near 11.0, then near 12.0. The small
    // tolerance keeps a rounding error in the time from delaying a warning by a frame.
    if (remainingTime >= kTimerWarningSeconds) {
        lastTimerSoundPlayedAt = now;
    } else if (now - lastTimerSoundPlayedAt >= 1.0f - 1e-4f) {
        lastTimerSoundPlayedAt = now;
        Play(CLIP::TURN_TIMER_ENDING);
    }
}

// ------------------------------------------------------------------ dice

void GamePlayUIManager::OnRollDiceButton() {
    // The button goes off before onRollDice runs, so a second press cannot ask for another roll.
    // The number is shown later, by OnDiceRolled.
    SetInteractable(rollDiceButton, false);
    PlayClip(buttonAnimation, "ShineIdle");
    if (onRollDice) {
        onRollDice();
    }
}

// The local player's roll goes through the recorded dice if there are any, and both callbacks then
// run from the replay. Other players' rolls use just their panel, where the number appears after a
// fixed delay. animationCallback is used for the local player's roll only.
void GamePlayUIManager::OnDiceRolled(const Table& table, const DiceRolledBroadcastData& data,
                                     std::function<void()> animationCallback) {
    SetInteractable(rollDiceButton, false);
    const int number = data.rolledNumber;
    if (IsLocal(table, data.activePlayer)) {
        // Panel 0 is the local player's, as GetOffsetIndex gives 0 for their own colour.
        PlayerUI* panel = playerUIs[0];
        if (panel != nullptr) {
            panel->StartDiceAnimation();
        }
        Play(CLIP::ROLL_DICE);
        // The replay may outlast the panel, so the callback holds a weak reference and does
        // nothing once the panel is gone. The number is copied for the same reason: data need not
        // live until then.
        auto showOnPanel = [ref = Engine::WeakRef<PlayerUI>(panel), number] {
            if (PlayerUI* p = ref.get()) {
                p->ShowDiceNumber(number);
            }
        };
        if (playerDiceUI != nullptr && playerDiceUI->_recordableDiceManager != nullptr) {
            playerDiceUI->SetDiceValue(number, std::move(animationCallback), std::move(showOnPanel));
            return;
        }
        // No recorded dice: the panel die alone shows the number.
        showOnPanel();
        if (animationCallback) {
            // A std::exception from the completion is logged here, as PlayerDiceUI does on the
            // replay path, so either route treats a failing callback alike.
            try {
                animationCallback();
            } catch (const std::exception& e) {
                Debug::LogError(std::string("OnDiceRolled : completion failed : ") + e.what());
            }
        }
        return;
    }
    if (PlayerUI* panel = PanelOfPlayer(table, data.activePlayer)) {
        panel->StartDiceAnimation();
        panel->ShowDiceNumberAfter(number, kOtherDieSeconds);
    }
}

void GamePlayUIManager::OnTurnSkip(std::int32_t) {
    Play(CLIP::TURN_SKIP);
}

void GamePlayUIManager::OnDisqualified(const std::string& message) {
    // The player is out: the roll button of the turn that was running goes off too.
    SetInteractable(rollDiceButton, false);
    PlayClip(buttonAnimation, "ShineIdle");
    // The message removes itself after kInfoTextSeconds if this object is active.
    SetGameInfoText(message, true);
}

void GamePlayUIManager::RemoveLeftPlayerSeat(const Table& table, PawnType pawnType) {
    if (PlayerUI* panel = PanelOf(table, pawnType)) {
        panel->RemoveSeat();
    }
}

// ------------------------------------------------------------------ info line

void GamePlayUIManager::SetGameInfoText(const std::string& infoText, bool autoRemove) {
    // Cancels the removal still pending for the previous text, which would otherwise wipe the new
    // one too early.
    StopRoutine(infoRemoval_);
    infoRemoval_ = {};
    if (GameInfoText != nullptr) {
        GameInfoText->gameObject().SetActive(true);
        GameInfoText->text = infoText;
    }
    Show(GameInfoTextBg, true);
    // While this object is inactive no removal is scheduled, and the text stays until it is
    // replaced or hidden.
    if (autoRemove && gameObject().activeInHierarchy()) {
        infoRemoval_ = StartRoutine(RemoveInfoTextAfter(kInfoTextSeconds));
    }
}

Engine::Routine GamePlayUIManager::RemoveInfoTextAfter(float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    // The routine is about to finish, so its handle is dropped and later calls do not try to stop
    // it.
    infoRemoval_ = {};
    if (GameInfoText != nullptr) {
        GameInfoText->text.clear();
    }
    Show(GameInfoTextBg, false);
}

// Cancels the pending removal as well, so it cannot clear a text that is set afterwards.
void GamePlayUIManager::HideGameInfoTextImmediately() {
    Debug::Log("Thr HideGameInfoTextImmediately");
    StopRoutine(infoRemoval_);
    infoRemoval_ = {};
    if (GameInfoText != nullptr) {
        GameInfoText->text.clear();
    }
    Show(GameInfoTextBg, false);
}

std::string GamePlayUIManager::infoText() const {
    return infoTextShown() ? GameInfoText->text : std::string();
}

// Counts as shown only with a non-empty text on an active object and an active background; a scene
// without a background passes that last test.
bool GamePlayUIManager::infoTextShown() const {
    return GameInfoText != nullptr && GameInfoText->gameObject().activeInHierarchy() &&
           !GameInfoText->text.empty() && (GameInfoTextBg == nullptr || GameInfoTextBg->activeInHierarchy());
}

// ------------------------------------------------------------------ result, emojis, network

void GamePlayUIManager::OnResult(const Table& table, const ResultBroadcastData& resultData) {
    // Refreshes the panels first, which also stops the turn warning before the result sound plays.
    ApplyPlayers(table, table.activePlayer, resultData.players, table.turnId);
    const bool won = std::any_of(resultData.winners.begin(), resultData.winners.end(),
                                 [&](const std::string& name) { return IsLocal(table, name); });
    if (won) {
        Play(CLIP::WINNER_SOUND);
    } else if (!StringExtensions::IsEqualsIgnoreCase(resultData.cause, "OPPONENT_LEFT")) {
        Play(CLIP::LOSER_SOUND);
    }
    SetInteractable(rollDiceButton, false);
    PlayClip(buttonAnimation, "ShineIdle");
    // ApplyPlayers may already have shown this message, but it skips players who left without
    // winning and does nothing without an active player. Setting it again covers those cases.
    for (const Player& player : resultData.players) {
        if (IsLocal(table, player.playerName) && !player.message.empty()) {
            SetGameInfoText(player.message, true);
        }
    }
    if (reportIssue != nullptr) {
        reportIssue->ClosePopUpForResult();
    }
    // The fixed popups close (the report screen with them); a notice such as the
    // disqualification stays until the player confirms it.
    CloseOpenedPopUps();
    // Goes off with the result, so the report screen just closed cannot be opened again from this
    // button.
    SetInteractable(reportAnIssueButton, false);
}

void GamePlayUIManager::CloseOpenedPopUps() {
    // Only the open ones: closing some popups also closes every other open popup.
    if (priceInfoPopup != nullptr && priceInfoPopup->IsOnStack()) {
        priceInfoPopup->ShowPopup(false);
    }
    if (settingsPopup != nullptr && settingsPopup->IsOnStack()) {
        settingsPopup->ShowPopup(false);
    }
    if (emojiPopup != nullptr && emojiPopup->IsOnStack()) {
        emojiPopup->ShowPopup(false);
    }
    if (reportPopup != nullptr && reportPopup->IsOnStack()) {
        reportPopup->ShowPopup(false);
    }
    if (reportIssue != nullptr && reportIssue->shown()) {
        reportIssue->ShowPopup(false);
    }
}

void GamePlayUIManager::ShowEmoji(const Table& table, const std::string& senderName,
                                  const std::string& emojiId) {
    const auto& config = Common::BaseTable::config;
    // A missing configuration counts as chat being on.
    if (config != nullptr && !config->IsChatOn()) {
        return;
    }
    // The seated names go to AcceptIncoming together with the sender. A refused emoji is dropped
    // silently, while an accepted one that no panel can show is logged.
    std::vector<std::string> seated;
    for (const Seat& seat : table.seats) {
        seated.push_back(seat.playerName);
    }
    if (!EmojiPopupBox::AcceptIncoming(LudoPopupTable::EmojiIds(), seated, senderName, emojiId)) {
        return;
    }
    PlayerUI* panel = PanelOfPlayer(table, senderName);
    if (panel == nullptr || !panel->ShowEmoji(emojiId, kEmojiSeconds)) {
        Debug::LogWarning("ShowEmoji : nothing to show " + emojiId + " for " + senderName);
    }
}

void GamePlayUIManager::OnNetworkStrengthUpdated(std::int32_t strength) {
    if (networkIndicator != nullptr) {
        networkIndicator->UpdateStrength(strength);
    }
}

void GamePlayUIManager::ShowScoresAtCells() {
    if (scoreTileManager != nullptr) {
        scoreTileManager->ShowScoresAtCells(true);
    }
}

bool GamePlayUIManager::isScoreAtTilesDisplayed() const {
    return scoreTileManager != nullptr && scoreTileManager->isScoreDisplayed;
}

void GamePlayUIManager::InstantiateReportIssue(const Table& table) {
    if (reportIssue != nullptr) {
        reportIssue->Instanstiate(table);
    }
}

// ------------------------------------------------------------------ practice

void GamePlayUIManager::SetforPractice(const Table& table) {
    // Shows every coloured seat with its details and records a throw in advance, so the first
    // practice roll can replay it. Chat and score stay visible but cannot be pressed, while
    // settings, rules, exit and rewards are hidden.
    ShowSeats(table, true);
    if (playerDiceUI != nullptr) {
        playerDiceUI->prepareDiceForRoll();
    }
    if (auto* overlay = Common::OverlayMessage::GetInstance()) {
        overlay->HideMessage(0.0f);
    }
    HideGameInfoTextImmediately();
    Show(chatButtonParent, true);
    ShowComponent(ChatButton, true);
    SetInteractable(ChatButton, false);
    // ScoreButton is the object that is shown or hidden; scoreButton is the button whose
    // interactable state is set. The names differ only in the first letter.
    Show(ScoreButton, true);
    SetInteractable(scoreButton, false);
    SetInteractable(reportAnIssueButton, false);
    ShowComponent(SettingsButton, false);
    ShowComponent(RulesPanel, false);
    ShowComponent(exitButton, false);
    Show(rewardSection, false);
    Show(GameTimerPopup, true);
}

// The buttons stay visible and just stop responding; unset ones are skipped by SetInteractable.
void GamePlayUIManager::DisableButtons() {
    for (Engine::Button* button : {rollDiceButton, scoreButton, ChatButton, exitButton, SettingsButton,
                                   RulesPanel, reportAnIssueButton}) {
        SetInteractable(button, false);
    }
}

// Shows the button in either case; the argument decides only whether it can be pressed.
void GamePlayUIManager::EnableScoreButton(bool enable) {
    Show(ScoreButton, true);
    SetInteractable(scoreButton, enable);
}

void GamePlayUIManager::EnableUIcanvas(bool enable) {
    Show(uiCanvas, enable);
}

// Hides the die and stops its physics without recording a new throw, unless a recording is still
// running.
void GamePlayUIManager::PrepareDiceForOnce() {
    if (playerDiceUI != nullptr) {
        playerDiceUI->PrepareDiceForSelf();
    }
}

// Needs a button that is both interactable and active, so it is false between the press and the
// next turn of the local player.
bool GamePlayUIManager::CanRoll() const {
    return rollDiceButton != nullptr && rollDiceButton->interactable && rollDiceButton->isActiveAndEnabled();
}

}  // namespace Korvell::Games::Ludo
