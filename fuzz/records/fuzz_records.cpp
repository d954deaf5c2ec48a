// Feeds arbitrary bytes to the record reader for a nested record type, and checks that
// whatever it accepts writes out (general writer) and reads back to the same text. Also runs the log
// masking over the same bytes.

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <boost/json/value.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/debugger/LogMasking.h"
#include "common/json/JsonRecord.h"

namespace FuzzRecords {

enum class Colour { blue, red, green, yellow };
BOOST_DESCRIBE_ENUM(Colour, blue, red, green, yellow)

struct Pawn {
    int32_t id = 0;
    int32_t currentIndex = 0;
    std::string color;
    bool isSafe = false;
};
BOOST_DESCRIBE_STRUCT(Pawn, (), (id, currentIndex, color, isSafe))

struct Base {
    std::string gameId;
    int64_t sendtime = 0;
};
BOOST_DESCRIBE_STRUCT(Base, (), (gameId, sendtime))

struct Player {
    uint16_t playerIndex = 0;
    std::string playerName;
    float winningAmount = 0;
    double ratio = 0;
    Colour colour = Colour::blue;
    std::vector<Pawn> pawns;
    std::optional<Pawn> lastMoved;
};
BOOST_DESCRIBE_STRUCT(Player, (), (playerIndex, playerName, winningAmount, ratio, colour, pawns, lastMoved))

struct Body : Base {
    std::vector<Player> players;
    std::map<std::string, int32_t> counts;
    std::optional<std::vector<std::string>> winners;
    boost::json::value extra;
    std::vector<Body> children;  // recursion reaches the depth limit
};
BOOST_DESCRIBE_STRUCT(Body, (Base), (players, counts, winners, extra, children))

}  // namespace FuzzRecords

template <>
struct Korvell::Common::Json::EnumText<FuzzRecords::Colour> : DescribedEnumText<FuzzRecords::Colour> {};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    namespace J = Korvell::Common::Json;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    (void)Korvell::Common::Debugger::LogMasking::MaskAuthToken(text);

    std::string error;
    const auto body = J::Read<FuzzRecords::Body>(text, &error);
    if (!body) {
        if (error.empty()) {
            std::abort();  // every failure must say why
        }
        return 0;
    }
    // The general writer keeps absent optionals absent (null), so it must be stable.
    const std::string once = J::WriteGeneral(*body);
    const auto again = J::Read<FuzzRecords::Body>(once, &error);
    if (!again || J::WriteGeneral(*again) != once) {
        std::abort();
    }
    (void)J::Write(*body);
    return 0;
}
