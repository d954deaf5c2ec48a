#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "games/ludo/ui/popups/LudoPopupNames.h"

namespace Korvell::Common {
struct GameDefinition;
}

namespace Korvell::Engine {
class Button;
class ClipPlayer;
class GameObject;
class LayoutGroup;
class RectTransform;
class Text;
}  // namespace Korvell::Engine

namespace Korvell::Games::Ludo {

class NetworkIndicator;
class PlayerDiceUI;
class PlayerUI;
class ReportIssue;
class ReportPopupBox;
class RulesPopup;
struct ConnectAckData;
struct DiceRolledBroadcastData;
struct Player;
struct ResultBroadcastData;
struct Table;
struct TurnChangeBroadcastData;
enum class PawnType;
namespace UI {
class ScoreTileManager;
}  // namespace UI

// The table screen's controller: the four player panels (arranged relative to the local
// colour: colour p sits on panel (p − local + 4) mod 4, panel 0 is the local player), the
// roll button, the match clock, the info line, the prize section, the identifier lines,
// the network bars, emojis and the score badges. The game manager calls it for every
// session step and the practice manager drives it the same way; it only shows what it
// is told. The scene builder sets the references. Main thread.
class GamePlayUIManager : public Engine::Component {
  public:
    static constexpr float kInfoTextSeconds = 3.0f;
    static constexpr float kEmojiSeconds = 3.0f;
    static constexpr float kOtherDieSeconds = 1.0f;
    static constexpr float kTimerWarningSeconds = 6.0f;

    // Scene references.
    std::array<PlayerUI*, 4> playerUIs{};
    Engine::Button* scoreButton = nullptr;
    Engine::Button* exitButton = nullptr;
    Engine::GameObject* chatButtonParent = nullptr;
    NetworkIndicator* networkIndicator = nullptr;
    Engine::Text* WinnerAmountText = nullptr;
    Engine::Text* GameInfoText = nullptr;
    Engine::GameObject* GameInfoTextBg = nullptr;
    Engine::Text* GameTimerText = nullptr;
    Engine::GameObject* GameTimerPopup = nullptr;
    PlayerDiceUI* playerDiceUI = nullptr;
    Engine::Button* rollDiceButton = nullptr;
    Engine::LayoutGroup* rewardSectionContentFitter = nullptr;
    Engine::GameObject* rewardSection = nullptr;
    Engine::Text* winnerTextLabel = nullptr;
    Engine::GameObject* runnerUpParent = nullptr;
    Engine::Text* runnerTextLabel = nullptr;
    Engine::Text* identifierText = nullptr;
    Engine::Text* gameIdText = nullptr;
    Engine::GameObject* infoBox2mem = nullptr;
    Engine::GameObject* infoBox4mem = nullptr;
    Engine::Button* SettingsButton = nullptr;
    Engine::Button* RulesPanel = nullptr;
    Engine::Button* ChatButton = nullptr;
    Engine::GameObject* ScoreButton = nullptr;  // the score button's object
    Engine::Button* reportAnIssueButton = nullptr;
    UI::LudoGenericPopup* genericPopup = nullptr;
    EmojiPopupBox* emojiPopup = nullptr;
    Engine::ClipPlayer* buttonAnimation = nullptr;  // "ShineIdle", "ButtonShineAnim"
    RulesPopup* rulesPopup = nullptr;
    ReportIssue* reportIssue = nullptr;
    ReportPopupBox* reportPopup = nullptr;
    Engine::GameObject* ToastMessage_Classic = nullptr;
    std::string serverBuildTime;
    float lastTimerSoundPlayedAt = 0.0f;
    Engine::RectTransform* canvasRect = nullptr;
    UI::ScoreTileManager* scoreTileManager = nullptr;
    SettingsPopupBox* settingsPopup = nullptr;
    QuitPopupBox* quitPopup = nullptr;
    PriceInfoPopupBox* priceInfoPopup = nullptr;
    // Everything the screen draws (switched by EnableUIcanvas).
    Engine::GameObject* uiCanvas = nullptr;
    // Shown while a rule or prize button is pressed (prize info popup).
    Engine::Button* prizeInfoButton = nullptr;

    // What pressing the roll button does after the screen's own part (the game
    // manager's SendRollDice).
    std::function<void()> onRollDice;

    // Session steps.
    void SetLoading();
    void SetGameInfo(const Common::GameDefinition& gameDefinition);
    void SetWaitingForOpponent(float counter, const Table& table);
    void SetRulesPanelData(const ConnectAckData& data, const std::string& gameType);
    void AppendServerVersionInIdentifier(const std::string& buildTime);
    void SetTurnIdInIdentifier(std::int32_t turnId);
    void ShowSeats(const Table& table, bool showOpponentDetails);
    void SetStartTime(const Table& table, std::int32_t timerCount, bool show);
    void SetGameTimer(const Table& table, std::int32_t timerCount, bool show);
    void EnableButtons(bool enable, const std::string& gameType);
    void OnTurnChanged(const Table& table, const TurnChangeBroadcastData& turnData);
    void SetPlayersTurnData(const Table& table, const std::vector<Player>& players);
    void UpdateTurnTimer(const Table& table, float remainingTime, float totalTime);
    // The local player's roll: `animationCallback` runs once the recorded die shows the
    // number (at once without recorded dice); another player's roll only shows on that
    // player's panel and never runs it.
    void OnDiceRolled(const Table& table, const DiceRolledBroadcastData& data,
                      std::function<void()> animationCallback);
    void OnRollDiceButton();
    void OnTurnSkip(std::int32_t remainingSkips);
    void OnDisqualified(const std::string& message);
    void RemoveLeftPlayerSeat(const Table& table, PawnType pawnType);
    void SetGameInfoText(const std::string& infoText, bool autoRemove);
    void HideGameInfoTextImmediately();
    void OnResult(const Table& table, const ResultBroadcastData& resultData);
    void ShowEmoji(const Table& table, const std::string& senderName, const std::string& emojiId);
    void OnNetworkStrengthUpdated(std::int32_t strength);
    // Redraws the score badges (they are on display).
    void ShowScoresAtCells();
    bool isScoreAtTilesDisplayed() const;
    void CloseOpenedPopUps();
    void InstantiateReportIssue(const Table& table);

    // Practice.
    void SetforPractice(const Table& table);
    void DisableButtons();
    void EnableScoreButton(bool enable);
    void EnableUIcanvas(bool enable);
    void PrepareDiceForOnce();

    // The panel index of colour `pawnType` for a local colour `playerIndex`.
    static int GetOffsetIndex(PawnType pawnType, int playerIndex);
    PlayerUI* PanelOf(const Table& table, PawnType pawnType) const;
    PlayerUI* PanelOfPlayer(const Table& table, const std::string& playerName) const;

    // The roll button (the bot and the practice bot press it).
    Engine::Button* rollButton() const { return rollDiceButton; }
    // The roll button is usable (shown and interactable).
    bool CanRoll() const;
    // The info line as shown ("" while hidden).
    std::string infoText() const;
    bool infoTextShown() const;

  protected:
    void Awake() override;

  private:
    void ApplyPlayers(const Table& table, const std::string& activePlayer, const std::vector<Player>& players,
                      std::int32_t turnId);
    bool IsLocal(const Table& table, const std::string& name) const;
    Engine::Routine RemoveInfoTextAfter(float seconds);
    Engine::Routine RelayoutRewardSection();
    void StopTimerWarning();

    Engine::RoutineHandle infoRemoval_;
};

}  // namespace Korvell::Games::Ludo
