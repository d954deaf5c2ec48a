/*
 * Copies x and y unchanged between the engine's vector and the wire record.
 */
#include "games/carrom/protocol/CoinVector2.h"

namespace Korvell::Games::Carrom {

CoinVector2::CoinVector2(Engine::Vector2 v) : x(v.x), y(v.y) {}

Engine::Vector2 CoinVector2::GetVector2() const { return {x, y}; }

}  // namespace Korvell::Games::Carrom
