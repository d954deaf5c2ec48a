#include "games/ludo/game/GamePlayUIManager.h"

#include <algorithm>

#include "common/debugger/Debug.h"
#include "common/extensions/StringExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "games/ludo/launcher/Table.h"
#include "games/ludo/protocol/ConnectAckData.h"
#include "games/ludo/protocol/DiceRolledBroadcastData.h"
#include "games/ludo/protocol/ResultBroadcastData.h"
#include "games/ludo/protocol/TurnChangeBroadcastData.h"

namespace Korvell::Games::Ludo {
namespace {

using Common::StringExtensions;
using Common::Debugger::Debug;

template <class T>
T* Child(Engine::GameObject& parent, const char* name) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    object->transform().SetParent(&parent.transform());
    return object->AddComponent<T>();
}

}  // namespace

void GamePlayUIManager::Awake() {
    rollButton_ = Child<Engine::Button>(gameObject(), "RollDiceButton");
    rollButton_->interactable = false;
    rollButton_->onClick.AddListener([this] {
        if (!CanRoll()) {
            return;
        }
        rolledThisTurn_ = true;
        rollButton_->interactable = false;
        if (onRollDice) {
            onRollDice();
        }
    });
    infoText_ = Child<Engine::Text>(gameObject(), "InfoText");
    infoText_->gameObject().SetActive(false);

    popup_ = Engine::GameObject::Create("GenericPopup");
    popup_->transform().SetParent(&gameObject().transform());
    popupTitle_ = Child<Engine::Text>(*popup_, "Title");
    popupMessage_ = Child<Engine::Text>(*popup_, "Message");
    popupButton_ = Child<Engine::Button>(*popup_, "Button");
    popupButtonLabel_ = popupButton_->gameObject().AddComponent<Engine::Text>();
    popupButton_->onClick.AddListener([this] {
        popup_->SetActive(false);
        auto action = std::move(onPopupButton_);
        onPopupButton_ = nullptr;
        if (action) {
            action();
        }
    });
    popup_->SetActive(false);
}

void GamePlayUIManager::SetLoading(bool loading) {
    loading_ = loading;
}

void GamePlayUIManager::SetGameInfo(const Table& table) {
    selfName_ = table.gamePlayer.playerName;
    gameInfo_ = table.gameDefinition.gameName + " " + table.gameDefinition.gameType + " " +
                std::to_string(table.gameDefinition.players) + "P";
}

void GamePlayUIManager::SetWaitingForOpponent(float counter) {
    loading_ = false;
    waitingCounter_ = counter;
}

void GamePlayUIManager::SetRulesPanelData(const ConnectAckData& data, const std::string& gameType) {
    rulesText_ = gameType + ": game " + std::to_string(data.gameTime) + " s, turn " +
                 std::to_string(data.turnTime) + " s, lives " + std::to_string(data.totalLives);
}

void GamePlayUIManager::ShowSeats(const Table& table, bool started) {
    seatsShown_ = true;
    started_ = started;
    seatNames_.clear();
    for (const auto& seat : table.seats) {
        seatNames_.push_back(seat.playerName);
    }
}

void GamePlayUIManager::RemoveSeat(const std::string& playerName) {
    seatNames_.erase(std::remove_if(seatNames_.begin(), seatNames_.end(),
                                    [&](const std::string& n) {
                                        return StringExtensions::IsEqualsIgnoreCase(n, playerName);
                                    }),
                     seatNames_.end());
}

void GamePlayUIManager::SetStartTime(int count, bool show) {
    startTime_ = show ? count : 0;
}

void GamePlayUIManager::SetGameTimer(int count, bool show) {
    gameTimer_ = show ? count : 0;
}

void GamePlayUIManager::UpdateTurnTimer(const Table&, float remaining, int) {
    turnRemaining_ = remaining;
}

void GamePlayUIManager::EnableButtons(bool enable) {
    buttonsEnabled_ = enable;
    rollButton_->interactable = CanRoll();
}

void GamePlayUIManager::OnTurnChanged(const Table& table, const TurnChangeBroadcastData& data) {
    activePlayer_ = data.activePlayer;
    selfName_ = table.gamePlayer.playerName;
    rolledThisTurn_ = false;
    turnRemaining_ = data.remainingTime;
    rollButton_->interactable = CanRoll();
}

void GamePlayUIManager::OnTurnSkip() {
    ++turnSkips_;
}

void GamePlayUIManager::OnDisqualified(const std::string& message) {
    disqualified_ = true;
    buttonsEnabled_ = false;
    rollButton_->interactable = false;
    Debug::Log("GamePlayUIManager: OnDisqualified: " + message);
}

void GamePlayUIManager::ShowDiceRoll(const DiceRolledBroadcastData& data) {
    lastRolled_ = data.rolledNumber;
    if (StringExtensions::IsEqualsIgnoreCase(data.activePlayer, selfName_)) {
        rolledThisTurn_ = true;
        rollButton_->interactable = false;
    }
}

void GamePlayUIManager::ShowResult(const Table&, const ResultBroadcastData&) {
    resultShown_ = true;
    buttonsEnabled_ = false;
    rollButton_->interactable = false;
    CloseOpenedPopUps();
}

void GamePlayUIManager::ShowEmoji(const std::string& playerName, const std::string& emojiId) {
    lastEmoji_ = playerName + ":" + emojiId;
}

void GamePlayUIManager::SetNetworkStrength(int strength) {
    networkStrength_ = strength;
}

void GamePlayUIManager::ShowInfoText(const std::string& text) {
    infoText_->text = text;
    infoText_->gameObject().SetActive(true);
}

void GamePlayUIManager::HideInfoText() {
    infoText_->gameObject().SetActive(false);
}

std::string GamePlayUIManager::infoText() const {
    return infoText_->text;
}

bool GamePlayUIManager::infoTextShown() const {
    return infoText_->gameObject().activeSelf();
}

void GamePlayUIManager::ShowPopup(const std::string& title, const std::string& message,
                                  const std::string& button, std::function<void()> onButton) {
    popupTitle_->text = title;
    popupMessage_->text = message;
    popupButtonLabel_->text = button;
    onPopupButton_ = std::move(onButton);
    popup_->SetActive(true);
}

bool GamePlayUIManager::PressPopupButton() {
    return popupOpen() && popupButton_->Click();
}

bool GamePlayUIManager::popupOpen() const {
    return popup_->activeSelf();
}
std::string GamePlayUIManager::popupTitle() const {
    return popupTitle_->text;
}
std::string GamePlayUIManager::popupMessage() const {
    return popupMessage_->text;
}
std::string GamePlayUIManager::popupButton() const {
    return popupButtonLabel_->text;
}

void GamePlayUIManager::ShowScorePopup(const std::vector<int>& scores, std::function<void(int)> onChosen) {
    scoreEntries_ = scores;
    onChosen_ = std::move(onChosen);
}

void GamePlayUIManager::HideScorePopup() {
    scoreEntries_.clear();
    onChosen_ = nullptr;
}

bool GamePlayUIManager::ChooseFromScorePopup(int entry) {
    if (!onChosen_ || entry < 0 || entry >= static_cast<int>(scoreEntries_.size())) {
        return false;
    }
    auto chosen = std::move(onChosen_);
    HideScorePopup();
    chosen(entry);
    return true;
}

void GamePlayUIManager::CloseOpenedPopUps() {
    HideScorePopup();
}

void GamePlayUIManager::OnDiceRolled(const Table&, const DiceRolledBroadcastData& data,
                                     std::function<void()> animationCallback) {
    ShowDiceRoll(data);
    if (animationCallback && StringExtensions::IsEqualsIgnoreCase(data.activePlayer, selfName_)) {
        animationCallback();
    }
}

void GamePlayUIManager::SetforPractice(const Table& table) {
    selfName_ = table.gamePlayer.playerName;
    ShowSeats(table, true);
    buttonsEnabled_ = true;
}

void GamePlayUIManager::DisableButtons() {
    buttonsEnabled_ = false;
    rollButton_->interactable = false;
}

void GamePlayUIManager::EnableScoreButton(bool) {}

void GamePlayUIManager::EnableUIcanvas(bool) {}

void GamePlayUIManager::PrepareDiceForOnce() {}

bool GamePlayUIManager::CanRoll() const {
    return buttonsEnabled_ && !disqualified_ && !resultShown_ && !rolledThisTurn_ && !selfName_.empty() &&
           StringExtensions::IsEqualsIgnoreCase(activePlayer_, selfName_);
}

}  // namespace Korvell::Games::Ludo
