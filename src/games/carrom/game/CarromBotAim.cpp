/*
 * Searches for a strike by brute force over target coins, pockets and evenly spaced baseline
 * spots. Plan first scores each potting shot whose paths are clear and keeps the best; only when
 * there is none does it look for a plain hit on a target. Both passes turn the required speed into
 * a pull through PullFor, and both depend on the sizes and limits in Board, which Classic fills
 * from the board layout and the caller may then adjust. No state is kept between calls.
 */
#include "games/carrom/game/CarromBotAim.h"

#include <algorithm>
#include <cmath>

#include "games/carrom/scene/CarromBoardLayout.h"

namespace Korvell::Games::Carrom {

using Engine::Vector2;

namespace {

constexpr float kStep = 0.05f;         // baseline spots tried
constexpr float kClearance = 0.01f;    // kept between paths and other pieces
constexpr float kMinCut = 0.5f;        // cosine of the thinnest cut tried (60°)
constexpr float kArrival = 1.2f;       // speed the coin should still have at the pocket
constexpr float kTransfer = 0.85f;     // share of the striker's speed a full hit passes on
constexpr float kMargin = 1.3f;        // strength to spare
constexpr float kFullHitSpeed = 4.0f;  // a plain hit's speed beyond the drag to the coin

// Distance from `p` to the segment a-b.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float length2 = Vector2::Dot(ab, ab);
    // The clamp keeps the nearest point within the segment, and a segment of no length is treated
    // as the point `a`.
    const float t = length2 > 0.0f ? std::clamp(Vector2::Dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return Vector2::Distance(p, a + ab * t);
}

// Truncation goes towards zero, so the two sides differ: 0.35 stays 0.35, while -0.35 becomes
// -34.5, then -34, and ends as -0.34.
float RoundLikeTheStriker(float v) { return std::trunc(v * 100.0f + 0.5f) / 100.0f; }

bool StandsFree(Vector2 at, const std::vector<CarromBotAim::Piece>& pieces, const CarromBotAim::Board& board) {
    return std::none_of(pieces.begin(), pieces.end(), [&](const CarromBotAim::Piece& p) {
        return Vector2::Distance(p.position, at) <= board.coinRadius + board.strikerRadius + kClearance;
    });
}

// The pull that gives the striker `speed`, along `direction` (unit).
Vector2 PullFor(Vector2 direction, float speed, const CarromBotAim::Board& board) {
    // A speed of 7 at 7 per unit of pull gives 1.3 with the margin. The lower bound stays just
    // above the shortest pull that strikes; `minPull + 0.05` must not exceed `maxPull`, or the
    // clamp is undefined.
    const float pull = std::clamp(speed * kMargin / board.speedPerPull, board.minPull + 0.05f, board.maxPull);
    return direction * pull;
}

}  // namespace

CarromBotAim::Board CarromBotAim::Classic(float baselineY) {
    using L = CarromBoardLayout;
    // Fields not set here, such as the drag and the pull limits, keep Board's defaults until the
    // caller changes them.
    Board board;
    board.baselineY = baselineY;
    board.baselineHalfLength = L::kBaselineHalfLength;
    board.boardHalf = L::kHalf;
    board.coinRadius = L::kCoinRadius;
    board.strikerRadius = L::kStrikerRadius;
    const float corner = L::kHalf - L::kPocketInset;
    board.pockets = {{-corner, -corner}, {corner, -corner}, {-corner, corner}, {corner, corner}};
    return board;
}

std::optional<CarromBotAim::Shot> CarromBotAim::Plan(const std::vector<Piece>& pieces, const Board& board) {
    const float contact = board.coinRadius + board.strikerRadius;
    const float inside = board.boardHalf - board.strikerRadius;
    std::optional<Shot> best;
    float bestScore = -1e9f;
    // Rounded down so the outermost spot stays on the baseline: a half length of 0.52 gives 10, so
    // 21 spots from -0.5 to 0.5.
    const int spots = static_cast<int>(std::floor(board.baselineHalfLength / kStep));
    for (std::size_t t = 0; t < pieces.size(); ++t) {
        if (!pieces[t].target) {
            continue;
        }
        const Vector2 coin = pieces[t].position;
        for (const Vector2 pocket : board.pockets) {
            const Vector2 toPocket = pocket - coin;
            const float coinPath = toPocket.magnitude();
            // A coin lying on the pocket point has no direction to it, and the division below
            // would blow up.
            if (coinPath < 1e-3f) {
                continue;
            }
            const Vector2 u = toPocket / coinPath;
            // With radii 0.15 and 0.2, a coin at (1, 1) and a pocket at (1, 2) put the striker's
            // centre at (1, 0.65) on contact.
            const Vector2 ghost = coin - u * contact;  // where the striker meets the coin
            if (std::abs(ghost.x) > inside || std::abs(ghost.y) > inside) {
                continue;
            }
            bool coinFree = true;
            for (std::size_t q = 0; q < pieces.size() && coinFree; ++q) {
                // Two coins touch at two radii between centres, so another piece must lie further
                // than that from the coin's path.
                coinFree = q == t || SegmentDistance(pieces[q].position, coin, pocket) > 2 * board.coinRadius + kClearance;
            }
            if (!coinFree) {
                continue;
            }
            for (int i = -spots; i <= spots; ++i) {
                // The checks use the rounded x because that is the value the shot returns; the
                // path tested is then the path played.
                const Vector2 striker{RoundLikeTheStriker(static_cast<float>(i) * kStep), board.baselineY};
                if (!StandsFree(striker, pieces, board)) {
                    continue;
                }
                const Vector2 path = ghost - striker;
                const float strikerPath = path.magnitude();
                if (strikerPath < 0.05f) {
                    continue;
                }
                const Vector2 w = path / strikerPath;
                const float cut = Vector2::Dot(w, u);
                // The cosine is 1 for a full hit. This limit also keeps the division by `cut`
                // below away from zero.
                if (cut < kMinCut) {
                    continue;
                }
                bool clear = true;
                for (std::size_t q = 0; q < pieces.size() && clear; ++q) {
                    // The target itself is met only at the end of the path.
                    const Vector2 end = q == t ? ghost - w * 0.02f : ghost;
                    const float room = q == t ? contact - 0.005f : contact + kClearance;
                    clear = SegmentDistance(pieces[q].position, striker, end) > room;
                }
                if (!clear) {
                    continue;
                }
                // Fuller hits and shorter paths win: a cut of 0.9 over 4 units scores 1.8 - 0.6 =
                // 1.2. On a tie the earlier shot stays.
                const float score = 2.0f * cut - 0.15f * (strikerPath + coinPath);
                if (score <= bestScore) {
                    continue;
                }
                bestScore = score;
                const float coinSpeed = board.drag * coinPath + kArrival;
                // Worked backwards from the pocket. With drag 1.2, a coin path of 1, a striker
                // path of 2 and a full hit, the coin needs 2.4, the striker 2.4 / 0.85 = 2.82 on
                // contact and about 5.22 at the start.
                const float speed = coinSpeed / (kTransfer * cut) + board.drag * strikerPath;
                best = Shot{striker.x, ghost, PullFor(w, speed, board), static_cast<int>(t), true};
            }
        }
    }
    if (best) {
        return best;
    }
    // No pocket in reach: hit a target full on from the free spot closest to it, one with
    // nothing in the way before any other.
    float nearest = 1e9f;
    for (std::size_t t = 0; t < pieces.size(); ++t) {
        if (!pieces[t].target) {
            continue;
        }
        const Vector2 coin = pieces[t].position;
        for (int i = -spots; i <= spots; ++i) {
            const Vector2 striker{RoundLikeTheStriker(static_cast<float>(i) * kStep), board.baselineY};
            const float distance = Vector2::Distance(striker, coin);
            if (distance < contact + 0.05f || !StandsFree(striker, pieces, board)) {
                continue;
            }
            const Vector2 w = (coin - striker) / distance;
            bool clear = true;
            for (std::size_t q = 0; q < pieces.size() && clear; ++q) {
                clear = q == t || SegmentDistance(pieces[q].position, striker, coin - w * contact) > contact + kClearance;
            }
            // The penalty is far larger than distances on the board, so a blocked spot is taken
            // only when no clear one exists.
            const float cost = distance + (clear ? 0.0f : 100.0f);
            if (cost >= nearest) {
                continue;
            }
            nearest = cost;
            // Here the aim is the coin's centre, not the contact point used for potting.
            best = Shot{striker.x, coin, PullFor(w, board.drag * distance + kFullHitSpeed, board),
                        static_cast<int>(t), false};
        }
    }
    return best;
}

}  // namespace Korvell::Games::Carrom
