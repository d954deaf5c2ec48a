/*
 * Recolours the table screen from the current game state. On each LateUpdate the game and its UI
 * manager are looked up afresh, and Dress goes from seat to colour to panel, then to the roll
 * button. Whose turn it is and whether the button shines are read from the animators, so the view
 * keeps no copy of its own that could fall out of step. The panel getters read the same UI by
 * panel index instead of by seat.
 */
#include "games/ludo/view/LudoTableView.h"

#include <array>
#include <cmath>

#include "common/extensions/StringExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/Image.h"
#include "engine/view/art/GameArt.h"
#include "games/ludo/board/PawnType.h"
#include "games/ludo/game/GamePlayUIManager.h"
#include "games/ludo/game/LudoGameManager.h"
#include "games/ludo/launcher/Table.h"
#include "games/ludo/ui/screen/PlayerUI.h"
#include "games/ludo/view/LudoBoardView.h"
#include "games/ludo/view/LudoSpriteArt.h"

namespace Korvell::Games::Ludo {
namespace {

using Engine::Color;

constexpr Color kPanel = Color::FromBytes(24, 30, 46, 235);
// Indexed by the PawnType value, as is kPawnSprites, so both must keep that enum's order.
constexpr std::array<Color, 4> kColours = {Color::FromBytes(30, 118, 220), Color::FromBytes(221, 48, 48),
                                           Color::FromBytes(40, 160, 70), Color::FromBytes(250, 200, 20)};
constexpr std::array<const char*, 4> kPawnSprites = {"PawnBlue", "PawnRed", "PawnGreen", "PawnYellow"};
constexpr Color kRollGreen = Color::FromBytes(46, 160, 67);

// Linear in all four channels, alpha included; t is not clamped, so callers keep it within 0 to 1.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

LudoTableView* LudoTableView::Install() {
    // Runs before the search for an existing view, so the art is put in place on every call.
    View::GameArt::Use(LudoSpriteArt::Shared());
    if (auto* existing = Engine::SceneManager::FindObjectOfType<LudoTableView>(true)) {
        return existing;
    }
    Engine::GameObject* o = Engine::GameObject::Create("LudoTableView");
    Engine::SceneManager::DontDestroyOnLoad(o);
    o->AddComponent<LudoBoardView>();
    return o->AddComponent<LudoTableView>();
}

// Null while there is no game or it has no UI manager; callers have to test it.
GamePlayUIManager* LudoTableView::Screen() {
    LudoGameManager* game = LudoGameManager::Instance();
    return game != nullptr ? game->uiManager : nullptr;
}

std::string LudoTableView::panelName(int panel) const {
    GamePlayUIManager* ui = Screen();
    // The range test must precede the lookup, because a negative panel would turn into a huge
    // index when cast. An empty string also stands for a missing screen.
    if (ui == nullptr || panel < 0 || panel >= 4) {
        return {};
    }
    const PlayerUI* p = ui->playerUIs[static_cast<std::size_t>(panel)];
    return p != nullptr && p->gameObject().activeInHierarchy() ? p->seatName() : std::string();
}

bool LudoTableView::panelActive(int panel) const {
    GamePlayUIManager* ui = Screen();
    if (ui == nullptr || panel < 0 || panel >= 4) {
        return false;
    }
    const PlayerUI* p = ui->playerUIs[static_cast<std::size_t>(panel)];
    return p != nullptr && p->gameObject().activeInHierarchy() && p->activeAnim != nullptr &&
           p->activeAnim->IsInState("ActiveAnim");
}

void LudoTableView::LateUpdate() {
    LudoGameManager* game = LudoGameManager::Instance();
    if (game != nullptr && game->uiManager != nullptr) {
        Dress(*game, *game->uiManager);
    }
}

void LudoTableView::Dress(const LudoGameManager& game, GamePlayUIManager& ui) {
    const Table& table = game.table();
    for (const Seat& seat : table.seats) {
        const PawnType colour = seat.pawnType();
        // Must come before the cast below: the value indexes arrays of four.
        if (!IsPlayable(colour)) {
            continue;
        }
        const auto c = static_cast<std::size_t>(colour);
        PlayerUI* panel = ui.PanelOf(table, colour);
        if (panel == nullptr) {
            continue;
        }
        const bool active = panel->activeAnim != nullptr && panel->activeAnim->IsInState("ActiveAnim");
        if (auto* background = panel->gameObject().GetComponent<Engine::Image>()) {
            // For red, the red channel goes from 24 to about 132 on turn (24 + 197 × 0.55) and to
            // about 59 otherwise.
            background->color = active ? Mix(kPanel, kColours[c], 0.55f) : Mix(kPanel, kColours[c], 0.18f);
        }
        // The default avatar (no picture arrived) shows the seat's pawn.
        if (panel->playerImage != nullptr &&
            (panel->playerImage->sprite == "Circle" || panel->playerImage->sprite.starts_with("Pawn"))) {
            panel->playerImage->sprite = kPawnSprites[c];
            // Resets red, green and blue so the pawn shows its own colours; alpha is left as it
            // was.
            panel->playerImage->color.r = panel->playerImage->color.g = panel->playerImage->color.b = 1.0f;
        }
    }
    if (ui.rollDiceButton != nullptr) {
        if (auto* image = ui.rollDiceButton->gameObject().GetComponent<Engine::Image>()) {
            const bool shining = ui.CanRoll() && ui.buttonAnimation != nullptr &&
                                 ui.buttonAnimation->currentClip() == "ButtonShineAnim";
            // Swings between 0.5 and 1.0, one full beat per 2π / 6, about 1.05, of Time's value.
            const float pulse =
                shining ? 0.75f + 0.25f * std::sin(static_cast<float>(Engine::Time::time()) * 6.0f) : 1.0f;
            // Scaled from the constant, not from the image's present colour, so the dimming does
            // not build up frame after frame.
            image->color = Color(kRollGreen.r * pulse, kRollGreen.g * pulse, kRollGreen.b * pulse, 1.0f);
        }
    }
}

}  // namespace Korvell::Games::Ludo
