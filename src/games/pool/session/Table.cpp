/*
 * Answers turn and score questions from the table's stored state by matching player names without
 * regard to case, and writes the whole table out as JSON, passed through the token masking before
 * it is indented.
 */
#include "games/pool/session/Table.h"

#include "common/debugger/LogMasking.h"
#include "common/extensions/StringExtensions.h"
#include "common/json/JsonRecord.h"

namespace Korvell::Games::Pool {

using Common::StringExtensions;

bool Table::IsSelfActivePlayer() const {
    if (isPracticeTable) {
        return true;
    }
    if (gamePlayer.playerName.empty() || activePlayer.empty()) {
        return false;
    }
    return StringExtensions::IsEqualsIgnoreCase(activePlayer, gamePlayer.playerName);
}

BallType Table::ActiveAssignedBall() const {
    if (scores.empty() || activePlayer.empty()) {
        return BallType::None;
    }
    for (const Score& score : scores) {
        if (StringExtensions::IsEqualsIgnoreCase(score.playerName, activePlayer)) {
            // The eight wins over the group: with canPocket8Ball set, a Stripe player yields
            // Ball8, not Stripe.
            return score.canPocket8Ball ? BallType::Ball8 : score.assignedBallType();
        }
    }
    return BallType::None;
}

const Score* Table::LocalScore() const {
    for (const Score& score : scores) {
        if (StringExtensions::IsEqualsIgnoreCase(score.playerName, gamePlayer.playerName)) {
            // Points into scores, so it dangles once that vector is reassigned.
            return &score;
        }
    }
    return nullptr;
}

std::string Table::ToString() const {
    return IndentJson(Common::Debugger::LogMasking::MaskAuthToken(Common::Json::Write(*this)));
}

}  // namespace Korvell::Games::Pool
