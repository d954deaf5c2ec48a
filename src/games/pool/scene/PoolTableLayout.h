#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace Korvell::Games::Pool {

// The geometry of the Pool table in world units (x along the table, z across it, y up;
// the bed's playing area is 16 × 8 and ball centres rest at kBallY). Pure data, shared by
// the scene builder and by the benchmark that rebuilds the same table on bare Bullet.
struct PoolTableLayout {
    struct Box {
        std::string name;
        Engine::Vector3 center;
        Engine::Vector3 halfExtents;
    };
    struct Pocket {
        int id = 0;
        Engine::Vector3 mouth;        // the mouth trigger: the hole from bed height down
        Engine::Vector3 mouthHalfExtents;
        Engine::Vector3 deepCenter;   // the pocket's own trigger below the bed
        Engine::Vector3 deepHalfExtents;
    };

    static constexpr float kBallRadius = 0.325f;
    static constexpr float kBedTop = -0.4395f;
    static constexpr float kBallY = kBedTop + kBallRadius;  // -0.1145
    static constexpr float kHalfLength = 8.0f;
    static constexpr float kHalfWidth = 4.0f;
    static constexpr float kChannelX = 9.8f;

    static const std::vector<Box>& BedPieces();
    static const std::vector<Box>& Rails();
    static const std::vector<Pocket>& Pockets();
    // The cup of each pocket: walls around its hole from the deep trigger up, so a fast
    // ball falls into the pocket instead of flying on under the bed or off the table.
    static const std::vector<Box>& PocketWalls();
    static Box Holder();
    static const std::vector<Box>& ChannelWalls();  // floor, sides and end of the rack channel

    // Ball ids in rack order (rows from the apex at the foot spot) and their places.
    static const std::vector<int>& EightBallRack();
    static const std::vector<int>& NineBallRack();
    static std::vector<Engine::Vector3> RackPlaces(const std::vector<int>& rows);
    static const std::vector<int>& EightBallRows();  // balls per row
    static const std::vector<int>& NineBallRows();
    static Engine::Vector3 HeadSpot() { return {-4.0f, kBallY, 0.0f}; }
    static Engine::Vector3 FootSpot() { return {4.0f, kBallY, 0.0f}; }
    static std::vector<Engine::Vector3> CueSpawnPlaces();
    static std::vector<Engine::Vector3> NineBallSpawnPlaces();
    static std::vector<Engine::Vector3> RackSlots();  // world places of the rack slots, slot 1 first

    // Break area and bed bounds for the ball in hand: x of the top-left corner, z of the
    // top-left corner (TL = (minX, maxZ), BR = (maxX, minZ)).
    static constexpr float kBedInset = kHalfLength - kBallRadius;
};

}  // namespace Korvell::Games::Pool
