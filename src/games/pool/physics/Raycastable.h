#pragma once

#include "engine/core/Component.h"

namespace Korvell::Games::Pool::Gameplay {

// Marker: the aim's sphere cast only stops at colliders whose object carries one.
class Raycastable : public Engine::Component {};

}  // namespace Korvell::Games::Pool::Gameplay
