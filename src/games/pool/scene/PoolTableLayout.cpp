/*
 * Computes the fixed geometry of the table: bed, rails, pockets, the channel for pocketed balls,
 * and the places where balls are racked or put back. Boxes are described by centre and half
 * extents, mostly through Span, which turns ranges into that form. Bed, rails and pocket walls
 * share the same hole size, so their openings line up. The box, pocket and rack-order tables are
 * built once on first use and returned by reference, while the lists of places are computed anew
 * on each call.
 */
#include "games/pool/scene/PoolTableLayout.h"

#include <cmath>
#include <utility>

namespace Korvell::Games::Pool {

using Engine::Vector3;
using Box = PoolTableLayout::Box;

namespace {

constexpr float kBedHalfThickness = 0.25f;
// The bed's centre lies half a thickness below kBedTop, so its upper face is exactly at kBedTop.
constexpr float kBedY = PoolTableLayout::kBedTop - kBedHalfThickness;
constexpr float kHole = 0.6f;  // a pocket's hole reaches this far into the bed from its edge
constexpr float kRailThickness = 0.6f;
constexpr float kRailTop = 0.1f;
// Together with kRailY this makes a rail reach from the bed's surface up to kRailTop.
constexpr float kRailHalfHeight = (kRailTop - PoolTableLayout::kBedTop) * 0.5f;
constexpr float kRailY = PoolTableLayout::kBedTop + kRailHalfHeight;

// A box from its x and z ranges with its top and bottom.
Box Span(std::string name, float x0, float x1, float z0, float z1, float yCenter, float halfY) {
    // Each range must be given low end first, or the half extent turns negative. For example, x
    // from 2 to 6 gives centre 4 and half extent 2.
    return {std::move(name), {(x0 + x1) * 0.5f, yCenter, (z0 + z1) * 0.5f}, {(x1 - x0) * 0.5f, halfY, (z1 - z0) * 0.5f}};
}

}  // namespace

const std::vector<Box>& PoolTableLayout::BedPieces() {
    static const std::vector<Box> pieces = [] {
        const float L = kHalfLength, W = kHalfWidth, h = kBedHalfThickness;
        const float xi = L - kHole, zi = W - kHole;  // inner edges of the corner holes
        std::vector<Box> b;
        // The bed is cut into seven boxes so that the pockets are real gaps. This one fills the
        // middle; the loop adds three strips for each sign of s.
        b.push_back(Span("Bed", -xi, xi, -zi, zi, kBedY, h));
        for (float s : {-1.0f, 1.0f}) {
            const float z0 = s > 0 ? zi : -W, z1 = s > 0 ? W : -zi;
            // The two strips along a long side stop at -kHole and kHole, which leaves the side
            // pocket open between them. The corners stay open because no strip goes beyond both xi
            // and zi.
            b.push_back(Span("BedEdge", -xi, -kHole, z0, z1, kBedY, h));
            b.push_back(Span("BedEdge", kHole, xi, z0, z1, kBedY, h));
            const float x0 = s > 0 ? xi : -L, x1 = s > 0 ? L : -xi;
            b.push_back(Span("BedEdge", x0, x1, -zi, zi, kBedY, h));
        }
        return b;
    }();
    return pieces;
}

const std::vector<Box>& PoolTableLayout::Rails() {
    static const std::vector<Box> rails = [] {
        const float L = kHalfLength, W = kHalfWidth, t = kRailThickness;
        const float xi = L - kHole, zi = W - kHole;
        std::vector<Box> r;
        // The rails begin at the bed's edge and lie wholly outside it, with the same gaps at
        // corners and side pockets as the bed strips.
        r.push_back(Span("RailTopLeft", -xi, -kHole, W, W + t, kRailY, kRailHalfHeight));
        r.push_back(Span("RailTopRight", kHole, xi, W, W + t, kRailY, kRailHalfHeight));
        r.push_back(Span("RailBottomLeft", -xi, -kHole, -W - t, -W, kRailY, kRailHalfHeight));
        r.push_back(Span("RailBottomRight", kHole, xi, -W - t, -W, kRailY, kRailHalfHeight));
        r.push_back(Span("RailLeft", -L - t, -L, -zi, zi, kRailY, kRailHalfHeight));
        r.push_back(Span("RailRight", L, L + t, -zi, zi, kRailY, kRailHalfHeight));
        return r;
    }();
    return rails;
}

const std::vector<PoolTableLayout::Pocket>& PoolTableLayout::Pockets() {
    static const std::vector<Pocket> pockets = [] {
        const float L = kHalfLength, W = kHalfWidth;
        // The deep box spans y from -1.6 to -1.0, so its top meets the bottom of the mouth with no
        // gap between them.
        const Vector3 deep{kHole, 0.3f, kHole};
        const Vector3 mouth{kHole, 0.45f, kHole};  // y from -1.0 to -0.1
        const float mouthY = -0.55f;
        std::vector<Pocket> p;
        int id = 1;
        // The order of the loops fixes the ids: 1, 2, 3 from left to right at z = W, then 4, 5, 6
        // at z = -W.
        for (float z : {W, -W}) {
            for (float x : {-L, 0.0f, L}) {
                p.push_back({id++, {x, mouthY, z}, mouth, {x, -1.3f, z}, deep});
            }
        }
        return p;
    }();
    return pockets;
}

const std::vector<Box>& PoolTableLayout::PocketWalls() {
    static const std::vector<Box> walls = [] {
        // The bottom matches that of the deep boxes. Walls on the bed's side stop 0.01 below its
        // surface, so a ball rolling into the hole does not catch on them.
        constexpr float t = 0.2f, bottom = -1.6f, underBed = kBedTop - 0.01f;
        std::vector<Box> w;
        for (const Pocket& p : Pockets()) {
            const float x0 = p.mouth.x - kHole, x1 = p.mouth.x + kHole;
            const float z0 = p.mouth.z - kHole, z1 = p.mouth.z + kHole;
            // Exact comparison works because side pockets are created with x = 0.0f. They have
            // just one outer wall, in z; a corner has two, in x and z.
            const bool corner = p.mouth.x != 0.0f;
            const float sx = p.mouth.x > 0 ? 1.0f : -1.0f, sz = p.mouth.z > 0 ? 1.0f : -1.0f;
            auto wallY = [&](bool outer) {
                const float top = outer ? kRailTop : underBed;
                return std::pair{(top + bottom) * 0.5f, (top - bottom) * 0.5f};
            };
            // Walls across z (at the hole's two x ends) and across x (at its two z ends).
            for (float side : {-1.0f, 1.0f}) {
                const bool outerX = corner && side == sx;
                const auto [yc, hy] = wallY(outerX);
                const float x = side < 0 ? x0 - t : x1;
                // This wall runs past the hole by t at both z ends and so closes the corners; the
                // wall across x then only has to fill x0 to x1.
                w.push_back(Span("PocketWall", x, x + t, z0 - t, z1 + t, yc, hy));
                const bool outerZ = side == sz;
                const auto [yz, hz] = wallY(outerZ);
                const float z = side < 0 ? z0 - t : z1;
                w.push_back(Span("PocketWall", x0, x1, z, z + t, yz, hz));
            }
        }
        return w;
    }();
    return walls;
}

PoolTableLayout::Box PoolTableLayout::Holder() {
    // The upper face is at -2.2, which is 0.6 below the bottom of the pocket walls.
    return {"PocketedBallHolder", {0.5f, -2.5f, 0.0f}, {12.0f, 0.3f, 7.0f}};
}

const std::vector<Box>& PoolTableLayout::ChannelWalls() {
    static const std::vector<Box> walls = [] {
        const float x = kChannelX, half = 0.45f;
        std::vector<Box> w;
        // The floor is level with the bed. Between its sides the channel is 0.9 wide, and between
        // the end walls it runs from z = -5.4 to 6.4.
        w.push_back(Span("RackFloor", x - half, x + half, -5.6f, 6.6f, kBedY, kBedHalfThickness));
        w.push_back(Span("RackSide", x - half - 0.2f, x - half, -5.6f, 6.6f, kRailY, kRailHalfHeight));
        w.push_back(Span("RackSide", x + half, x + half + 0.2f, -5.6f, 6.6f, kRailY, kRailHalfHeight));
        w.push_back(Span("RackEnd", x - half, x + half, -5.6f, -5.4f, kRailY, kRailHalfHeight));
        w.push_back(Span("RackTop", x - half, x + half, 6.4f, 6.6f, kRailY, kRailHalfHeight));
        return w;
    }();
    return walls;
}

const std::vector<int>& PoolTableLayout::EightBallRack() {
    // Listed in the order of RackPlaces, row by row from the apex. The fifth entry, the 8, is the
    // middle of the three-ball row, and the back corners hold 6 and 15, one solid and one stripe.
    static const std::vector<int> ids = {1, 9, 2, 10, 8, 3, 11, 4, 12, 5, 6, 13, 7, 14, 15};
    return ids;
}
const std::vector<int>& PoolTableLayout::EightBallRows() {
    static const std::vector<int> rows = {1, 2, 3, 4, 5};
    return rows;
}
const std::vector<int>& PoolTableLayout::NineBallRack() {
    // Same order: the 1 is at the apex and the 9, fifth again, in the centre of the diamond. The
    // row sizes must add up to the number of ids.
    static const std::vector<int> ids = {1, 2, 3, 4, 9, 5, 6, 7, 8};
    return ids;
}
const std::vector<int>& PoolTableLayout::NineBallRows() {
    static const std::vector<int> rows = {1, 2, 3, 2, 1};
    return rows;
}

std::vector<Vector3> PoolTableLayout::RackPlaces(const std::vector<int>& rows) {
    // Balls 0.01 apart, so a rack starts at rest.
    const float dz = 2.0f * kBallRadius + 0.01f;
    // Height of an equilateral triangle with side dz: balls in neighbouring rows are half a dz
    // apart in z, so their centres are also dz apart.
    const float dx = dz * std::sqrt(3.0f) * 0.5f;
    std::vector<Vector3> places;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const int n = rows[row];
        for (int i = 0; i < n; ++i) {
            // Centres the row on the foot spot's z: three balls lie at -dz, 0 and dz, two at -dz/2
            // and dz/2.
            const float z = (static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * dz;
            places.push_back(FootSpot() + Vector3{static_cast<float>(row) * dx, 0.0f, z});
        }
    }
    return places;
}

std::vector<Vector3> PoolTableLayout::CueSpawnPlaces() {
    const float y = kBallY + 0.02f;  // just above the bed: the bed itself is no obstacle
    // The first place is on the long axis; the others are one unit away from it, sideways and then
    // lengthwise.
    return {{-4.0f, y, 0.0f}, {-4.0f, y, 1.0f}, {-4.0f, y, -1.0f}, {-5.0f, y, 0.0f}, {-3.0f, y, 0.0f}};
}

std::vector<Vector3> PoolTableLayout::NineBallSpawnPlaces() {
    const float y = kBallY + 0.02f;
    // All on the long axis in steps of 0.7: two places further out from x = 4.0, then two back
    // towards the centre.
    return {{4.0f, y, 0.0f}, {4.7f, y, 0.0f}, {5.4f, y, 0.0f}, {3.3f, y, 0.0f}, {2.6f, y, 0.0f}};
}

std::vector<Vector3> PoolTableLayout::RackSlots() {
    std::vector<Vector3> slots;
    for (int i = 0; i < 16; ++i) {
        // Sixteen slots run from z = -4.7 to 5.05, within the channel's end walls.
        slots.push_back({kChannelX, kBallY, -4.7f + 0.65f * static_cast<float>(i)});
    }
    return slots;
}

}  // namespace Korvell::Games::Pool
