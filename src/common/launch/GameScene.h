#pragma once

#include <boost/describe/class.hpp>

#include <string>

namespace Korvell::Common {

// A game's scene in the build: which scene the launcher loads for a game name.
struct GameScene {
    std::string gameName;
    std::string scenePath;
};

BOOST_DESCRIBE_STRUCT(GameScene, (), (gameName, scenePath))

}  // namespace Korvell::Common
