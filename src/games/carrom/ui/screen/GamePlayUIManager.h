/*
 * Declares the table screen in two layers: the interface calls the game manager uses, and the
 * screen's own operations, to which several of them lead after storing names from the table. Scene
 * references are public raw pointers filled in from outside before the object wakes; what must
 * stay consistent between calls, such as the local name and the pending text removal, is private.
 * Both layers meet in the same widgets, so either may be called on the main thread.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"
#include "games/carrom/game/ICarromTableScreen.h"
#include "games/carrom/protocol/CoinType.h"
#include "games/carrom/ui/popups/CarromPopupHost.h"

namespace Korvell::Common::UI {
// Forward declarations are enough for types held by pointer. CarromPopupHost is held by value, so
// its header is included in full.
class EmojiPopupBox;
class GenericPopup;
class PriceInfoPopupBox;
class QuitPopupBox;
class SettingsPopupBox;
}  // namespace Korvell::Common::UI

namespace Korvell::Engine {
class Button;
class GameObject;
class Text;
}  // namespace Korvell::Engine

namespace Korvell::Games::Carrom {

class BoXGameStartTimerPopup;
class BoXStatusDialog;
class CameraManager;
class GameplayUserDetails;
class NetworkIndicator;

// The Carrom table screen: the local (bottom) and opponent (top) panels, the info line,
// the colour and break banners, the win animation and lose text, the prize labels and
// room code, the freestyle rule panel, the network bars, the round-start popup and the
// round status dialog, and the buttons that open the settings, emoji and prize popups.
// The game manager drives it through ICarromTableScreen; it only shows what it is told.
// The scene builder sets the references. A scene singleton (instance; a second one
// destroys its own object). Main thread.
class GamePlayUIManager : public Engine::Component, public ICarromTableScreen {
  public:
    // How long a self-removing info message stays, counted from its last write.
    static constexpr float kInfoTextSeconds = 3.0f;
    static constexpr float kBannerSeconds = 2.5f;  // the colour and break banners' animation
    // Compared with a strict less-than: at exactly 6 seconds there is no warning sound yet, just
    // below it there is.
    static constexpr float kTimerWarningSeconds = 6.0f;
    static constexpr const char* DefaultFraudMessage =
        "Abnormal behaviour has been detected based on your game play. Please abide by fair play as Plexamo has "
        "zero tolerance policy for fraudulent behaviour.";

    // Null before the first manager has woken and after it is destroyed, so callers need to check
    // it.
    static GamePlayUIManager* instance();

    // Scene references.
    Engine::Button* SettingsButton = nullptr;
    Engine::Button* EmojiButton = nullptr;
    NetworkIndicator* networkIndicator = nullptr;
    // Parent for the copies of WinAnimTemplate. Its children are destroyed whenever the game info
    // is set, so nothing permanent should be placed under it.
    Engine::GameObject* WinAnimHolder = nullptr;
    Engine::GameObject* WinAnimTemplate = nullptr;  // a picture-sequence animation
    Engine::GameObject* winText = nullptr;
    Engine::GameObject* LoseAnim = nullptr;
    Engine::GameObject* loseText = nullptr;
    Engine::GameObject* youAreBlackAnim = nullptr;
    Engine::GameObject* youAreWhiteAnim = nullptr;
    Engine::GameObject* YouBreakPanelFreeStyle = nullptr;
    Engine::GameObject* OpponentBreakPanelFreeStyle = nullptr;
    CameraManager* camManager = nullptr;
    Engine::Text* GameRoomCodeLbl = nullptr;
    Engine::Text* PrizePoolLbl = nullptr;
    Engine::Text* PrizeWinnerLbl = nullptr;
    Engine::GameObject* prizeContainer = nullptr;
    GameplayUserDetails* localPlayerUIDetails = nullptr;
    GameplayUserDetails* opponentPlayerUIDetails = nullptr;
    Engine::Text* GameInfoText = nullptr;
    Engine::Text* AppVersionText = nullptr;
    std::int32_t currentPlayerActorNumber = 0;  // not used
    // Sprite names, not sprites: the panels receive them through SetCoinSprite, the local player's
    // own colour on one and the opposite on the other.
    std::string whitePuckSprite = "ui_carrom_puck_white";
    std::string blackPuckSprite = "ui_carrom_puck_black";
    // Registered as the shared popup template in Awake. Without any registered template,
    // ShowNotice and the fraud popup return false.
    Common::UI::GenericPopup* genericPopup = nullptr;  // the template
    BoXStatusDialog* boXStatusDialog = nullptr;
    BoXGameStartTimerPopup* boXGameStartTimerPopup = nullptr;
    Engine::Button* infoButton = nullptr;
    Engine::Button* trophyButton = nullptr;
    Common::UI::SettingsPopupBox* settingsPopupBox = nullptr;
    Common::UI::PriceInfoPopupBox* priceInfoPopupBox = nullptr;
    Common::UI::EmojiPopupBox* emojiPopupBox = nullptr;
    Common::UI::QuitPopupBox* quitPopupBox = nullptr;
    Engine::Button* leaveButton = nullptr;
    // Run-time state.
    float lastTimerSoundPlayedAt = 0.0f;
    // The text shown by both fraud popups in place of the server's; it starts as the default and
    // can be replaced.
    std::string fraudMessage = DefaultFraudMessage;
    Engine::GameObject* freestyleRulePanel = nullptr;
    Engine::Text* whiteValueText = nullptr;
    Engine::Text* blackValueText = nullptr;
    Engine::Text* redValueText = nullptr;
    Engine::Text* winConditionText = nullptr;
    // True once the freestyle rule panel has been filled, which keeps the countdown from opening
    // it again on each tick.
    bool isValuesSet = false;

    // The screen's own operations.
    void SetGameInfo(const Common::GameDefinition& gameDefinition) override;
    // Fills the panels of the first local and the first other seat. Camera and coin colours follow
    // only if both exist and showOpponent is true.
    void SetSeatsData(const std::vector<Seat>& seats, const GamePlayer& localPlayer, bool showOpponent);
    void SetPlayerView(std::int32_t seatPos);
    void SetPlayerCarromMenColor(CoinType color);
    void SetStartTime(const Table& table, std::int32_t timerCount, bool show);
    // Same text as the one-argument form, but hidden again if the table's game has already
    // started.
    void SetWaitingForOpponent(float counter, const Table& table);
    void HideGameInfoTextImmediately();
    // Moves the timer of the player on turn; near the end of the local player's turn it also plays
    // the warning.
    void SetPlayerTimer(const Table& table, float remainingTime, float totalTurnTime);
    void SetResult(const Table& table, const ResultBroadcastData& resultData);
    void ShowWinAnim();
    void ShowLoseAnim();
    void ShowFraudPopup(const std::string& message, const std::string& code);
    void ShowFreeStyleUI(const Table& table);
    // Empty, and kept as the point SetGameInfo calls after changing the prize labels.
    void RefreshLayout();

    // ICarromTableScreen
    void SetLoading() override;
    void ShowGameInfo(const Table& table) override;
    void SetWaitingForOpponent(float counter) override;
    void ShowWaitingForOpponent(float counter, const Table& table) override;
    void ShowSeats(const Table& table, bool showOpponent) override;
    void ShowGameStartTimer(const Table& table, std::int32_t count, bool show) override;
    void StartGame(const std::vector<Seat>& seats, const GamePlayer& localPlayer, bool isFreestyle) override;
    void ChangeTurn(const Table& table, float turnTime) override;
    // Uses the active player stored by the last ChangeTurn. Before the first one that name is
    // empty.
    void SetPlayerTimer(float remaining, std::int32_t total) override;
    void UpdateScore(const Table& table, const std::vector<Score>& scores) override;
    void ShowResult(const Table& table, const ResultBroadcastData& data) override;
    void SetGameInfoText(const std::string& infoText, bool autoRemove) override;
    void ClearInfoText() override;
    void SetNetworkIndicators(std::int32_t strength) override;
    bool HasEmoji(const std::string& emojiId) const override;
    void ShowEmoji(const std::string& senderName, const std::string& emojiId) override;
    bool IsPopupOpen() const override;
    // False means that no popup was shown and onButton will not run.
    bool ShowNotice(const std::string& title, const std::string& message, const std::string& button,
                    std::function<void()> onButton) override;
    bool ShowFraudPopup(const std::string& message, const std::string& code,
                        std::function<void()> onOkay) override;
    void SetRoundScore(const Table& table) override;
    void ShowBoxGameStartTimer(const Table& table, float remaining, bool show) override;
    void UpdateBoxGameStartTimer(std::int32_t remaining, bool show) override;
    void ShowStatusDialog(const Table& table, const StatusBroadcastData& statusData) override;
    void HideStatusDialog() override;
    void UpdateStatusTimer(float remaining, std::int32_t total) override;
    void SetFreestyleUI() override;

    // The info line as shown ("" while hidden).
    std::string infoText() const;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    // Ignores case, and depends on localPlayerName_ having been set by an earlier call that
    // carried the local player.
    bool IsLocal(const std::string& name) const;
    void ResetTimers();
    void CloseTablePopups();
    void EnableTableButtons(bool enable);
    void ShowBanner(Engine::GameObject* banner);
    Engine::Routine RemoveInfoTextAfter(float seconds);
    // Waits, then hides the object if it still exists; it may be destroyed in the meantime.
    Engine::Routine HideAfter(Engine::GameObject* object, float seconds);

    // Tells the registered manager from a duplicate awaiting destruction, whose Start and
    // OnDestroy must do nothing.
    bool isInstance_ = false;
    // Taken from the table in ShowGameInfo. Calling SetGameInfo alone uses the last value, which
    // is false at first, so the prize container is then hidden.
    bool isRealTable_ = false;
    std::string localPlayerName_;
    std::string activePlayer_;
    std::string gameType_;
    // The one pending removal of the info text, empty when none is waiting. It is stopped before
    // each new text, so an old wait cannot erase a newer message.
    Engine::RoutineHandle infoRemoval_;
    // Lent to the popups by address from Awake until OnDestroy, so it has to live as long as this
    // manager.
    CarromPopupHost popupHost_;
};

}  // namespace Korvell::Games::Carrom
