/*
 * Rebuilds the badges from the board's current data on a press and destroys them on release. The
 * pointer handlers only forward to Press and Release, which both go through ShowScoresAtCells.
 * isScoreDisplayed pairs the two, so a release without an accepted press does nothing. Each badge
 * carries a SelectPawn, which does the positioning.
 */
#include "games/ludo/ui/screen/ScoreTileManager.h"

#include <exception>
#include <map>

#include "common/debugger/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/ludo/board/BoardManager.h"
#include "games/ludo/ui/screen/SelectPawn.h"

namespace Korvell::Games::Ludo::UI {

using Common::Debugger::Debug;

void ScoreTileManager::OnPointerDown(const Engine::PointerEventData&) {
    Press();
}

void ScoreTileManager::OnPointerUp(const Engine::PointerEventData&) {
    Release();
}

void ScoreTileManager::Press() {
    if (scoreButton == nullptr || !scoreButton->interactable || !scoreButton->isActiveAndEnabled()) {
        return;
    }
    // Runs before the badges are built, so what the handler closes is dealt with first. A
    // std::exception from it is logged and the badges still appear.
    if (onPressed) {
        try {
            onPressed();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("ScoreTileManager: press handler failed: ") + e.what());
        }
    }
    isScoreDisplayed = true;
    ShowScoresAtCells(true);
}

void ScoreTileManager::Release() {
    if (!isScoreDisplayed) {
        return;
    }
    ShowScoresAtCells(false);
    isScoreDisplayed = false;
}

void ScoreTileManager::RemoveBadges() {
    for (Engine::GameObject* badge : badges_) {
        Engine::GameObject::Destroy(badge);
    }
    badges_.clear();
}

void ScoreTileManager::ShowScoresAtCells(bool show) {
    if (scoreButton == nullptr || !scoreButton->interactable) {
        return;
    }
    // Done for both directions, so showing twice in a row replaces the badges instead of stacking
    // a second set.
    RemoveBadges();
    if (panel != nullptr) {
        panel->SetActive(show);
    }
    if (boardManager == nullptr) {
        return;
    }
    if (show) {
        const auto scores = boardManager->GetScoresAtIndex();
        const auto& colours = boardManager->ColorsByCell();
        // The score list holds points but no cell keys, so this iterator advances with it to find
        // each cell's colour. That needs both to list the same cells in the same order; otherwise
        // badges would take another cell's colour.
        auto cell = boardManager->ScoresByCell().begin();
        for (std::size_t i = 0; i < scores.size(); ++i, ++cell) {
            const auto& [point, score] = scores[i];
            const auto colour =
                cell != boardManager->ScoresByCell().end() ? colours.find(cell->first) : colours.end();
            // A cell without a colour entry uses code 0.
            const int code = colour != colours.end() ? colour->second : 0;
            Engine::GameObject* badge = Engine::GameObject::Create("ScoreBadge");
            badge->SetParent(panel != nullptr ? panel : &gameObject(), false);
            auto* rect = badge->AddComponent<Engine::RectTransform>();
            const auto* templateRect =
                toastObject != nullptr ? toastObject->GetComponent<Engine::RectTransform>() : nullptr;
            // The size must be set before SetMessageAndPosition, which uses it to keep the badge
            // inside the screen.
            rect->SetSizeDelta(templateRect != nullptr ? templateRect->sizeDelta() : Engine::Vector2{64, 64});
            auto* image = badge->AddComponent<Engine::Image>();
            // Keeps the badge from catching pointer events meant for what lies beneath it.
            image->raycastTarget = false;
            Engine::GameObject* label = Engine::GameObject::Create("Text");
            label->SetParent(badge, false);
            label->AddComponent<Engine::RectTransform>()->Stretch();
            auto* text = label->AddComponent<Engine::Text>();
            text->bold = true;
            text->fontSize = 30;
            auto* bubble = badge->AddComponent<SelectPawn>();
            // SetMessageAndPosition skips a null image or text, so these links have to be in place
            // before it is called.
            bubble->ToastRect = rect;
            bubble->image = image;
            bubble->textMessage = text;
            const std::string sprite = code >= 0 && static_cast<std::size_t>(code) < ScoreImageSprite.size()
                                           ? ScoreImageSprite[static_cast<std::size_t>(code)]
                                           : std::string();
            // A score of zero or less leaves the text empty, but the badge itself is still
            // created. The 10 is the gap kept from a screen edge when the badge has to be moved
            // inwards.
            bubble->SetMessageAndPosition(canvasRect, point,
                                          score > 0 ? std::to_string(score) : std::string(), 10, sprite);
            badges_.push_back(badge);
        }
    }
    boardManager->ShowPawnAtIndex(!show);
}

}  // namespace Korvell::Games::Ludo::UI
