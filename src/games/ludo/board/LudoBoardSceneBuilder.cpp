/*
 * Creates the board's object tree in code and returns its manager with the references assigned
 * here already in place. Positions come from LudoBoardLayout, pictures from the theme catalogue,
 * and the yard cells' final positions are passed on to BoardIndexProvider. Ring and lane cells are
 * made first, then each colour's yard group, yard cells and goal places, and the manager is
 * activated last because it depends on all of them.
 */
#include "games/ludo/board/LudoBoardSceneBuilder.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "games/ludo/board/BoardCell.h"
#include "games/ludo/board/BoardIndexProvider.h"
#include "games/ludo/board/BoardInputManager.h"
#include "games/ludo/board/BoardManager.h"
#include "games/ludo/board/BoardOrientor.h"
#include "games/ludo/board/LudoBoardLayout.h"
#include "games/ludo/themes/LudoThemeCatalogue.h"

namespace Korvell::Games::Ludo {

using Engine::GameObject;
using BIP = BoardIndexProvider;

BoardManager* LudoBoardSceneBuilder::Build(GameObject* parent) {
    constexpr PawnType kColours[] = {PawnType::blue, PawnType::red, PawnType::green, PawnType::yellow};
    GameObject* board = GameObject::Create("LudoBoard");
    if (parent) {
        board->SetParent(parent, false);
    }
    // The board's picture, re-skinned with the table's theme.
    auto* picture = board->AddComponent<Engine::SpriteRenderer>();
    picture->sprite = Themes::LudoThemeCatalogue::BoardSprite("default");
    picture->sortingLayerName = "Board";
    // The grid is 15 cells wide, so the picture spans 15 × 0.58 = 8.7 units and its squares line
    // up with the cells.
    picture->size = {15.0f * LudoBoardLayout::kCellSize, 15.0f * LudoBoardLayout::kCellSize};
    Themes::LudoThemeCatalogue::ThemeBoard(*board);
    // The manager's Awake reads the cells, so it is added last, after the cells exist.
    auto* input = board->AddComponent<BoardInputManager>();
    auto* orientor = board->AddComponent<BoardOrientor>();
    // The one theme entry starts with empty lists, so the orientor has nothing to turn or show
    // until they are filled.
    orientor->TexturesList.push_back({"classic", {}, {}});

    GameObject* cellsRoot = GameObject::Create("Cells");
    cellsRoot->SetParent(board, false);
    std::vector<BoardCell*> cells(BIP::CellCount, nullptr);
    auto makeCell = [&](int index, GameObject* under) {
        GameObject* o = GameObject::Create("Cell" + std::to_string(index));
        o->SetParent(under, false);
        o->transform().SetPosition(LudoBoardLayout::CellPosition(index));
        auto* cell = o->AddComponent<BoardCell>();
        // Half a cell each way makes the hit areas of adjacent ring cells meet without
        // overlapping.
        cell->hitAreaHalfSize = {LudoBoardLayout::kCellSize * 0.5f, LudoBoardLayout::kCellSize * 0.5f};
        // Stored by index rather than appended, because the manager looks cells up by index and
        // yard cells are made in a later pass.
        cells[static_cast<std::size_t>(index)] = cell;
        return cell;
    };
    for (int i = 0; i < BIP::FirstYardCellIndex; ++i) {
        makeCell(i, cellsRoot);
    }

    GameObject* yards = GameObject::Create("PlayersBaseCellsParent");
    yards->SetParent(board, false);
    std::array<GameObject*, 4> groups{};
    std::array<std::vector<BoardCell*>, 4> yardCells;
    std::array<std::vector<GameObject*>, 4> goals;
    GameObject* goalRoot = GameObject::Create("Goal");
    goalRoot->SetParent(board, false);
    for (PawnType colour : kColours) {
        const auto c = ColourIndex(colour);
        GameObject* group = GameObject::Create(std::string(PawnTypeName(colour)) + "BaseCells");
        group->SetParent(yards, false);
        // The group sits at the yard's centre, so turning it swings its four cells about that
        // point. It is placed before the cells are made, since moving a parent carries its
        // children along.
        group->transform().SetPosition(LudoBoardLayout::YardCentre(colour));
        groups[c] = group;
        for (int pawn = 0; pawn < 4; ++pawn) {
            yardCells[c].push_back(makeCell(BIP::YardCellIndex(colour, pawn), group));
        }
        int g = 0;
        for (const auto& place : LudoBoardLayout::GoalPlaces(colour)) {
            GameObject* o =
                GameObject::Create(std::string(PawnTypeName(colour)) + "Goal" + std::to_string(g++));
            o->SetParent(goalRoot, false);
            o->transform().SetPosition(place);
            goals[c].push_back(o);
        }
        std::vector<Engine::Vector3> places;
        for (BoardCell* cell : yardCells[c]) {
            places.push_back(cell->transform().position());
        }
        // The places are listed in pawn order, so entry n is the yard place of pawn n; they are
        // read back from the cells so that both agree.
        BIP::SetBasePositions(places, colour);
    }
    GameObject* banner = GameObject::Create("WinBanner");
    banner->SetParent(board, false);
    banner->SetActive(false);

    // Added on an inactive holder so the references are in place before its Awake.
    GameObject* managerObject = GameObject::Create("BoardManager");
    managerObject->SetActive(false);
    managerObject->SetParent(board, false);
    auto* manager = managerObject->AddComponent<BoardManager>();
    manager->boardCells = cells;
    manager->goalCells = goals;
    manager->PlayersBaseCellsParent = yards;
    manager->BaseCellsTransforms = groups;
    manager->playerBaseCells = yardCells;
    manager->boardInputManager = input;
    manager->boardOrientor = orientor;
    manager->winSprite = banner;
    manager->pawnSprites = Themes::LudoThemeCatalogue::PawnSprites("default");
    // Activation lets Awake run, so every reference it needs must be assigned above this line.
    managerObject->SetActive(true);
    return manager;
}

}  // namespace Korvell::Games::Ludo
