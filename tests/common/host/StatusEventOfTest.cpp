// The shared status event with a game's own properties record, as the host receives it.
#include "common/host/GameStatusEventOf.h"
#include "common/launch/LogCapture.h"

#include <gtest/gtest.h>

namespace Korvell::Common {
namespace {

// A game with one property of its own beyond the common ones.
struct SeatGameProperties : GameStatusEventProperties {
    // Used in the log line when the event cannot be built. The JSON "type" does not follow it and
    // stays GameStatusEvent.
    static constexpr std::string_view kEventClass = "SeatGameStatusEvent";
    std::string seat_count;

    // The common fields are filled by the explicit base call; without it they would keep their
    // defaults. The player count is stored as text, so 2 appears quoted in the record.
    void FillFrom(const BaseTable& table, std::string_view eventMessage) {
        GameStatusEventProperties::FillFrom(table, eventMessage);
        seat_count = std::to_string(table.gameDefinition.players);
    }
};
// Naming the base here is what puts the inherited fields into the same flat object, ahead of
// seat_count.
BOOST_DESCRIBE_STRUCT(SeatGameProperties, (GameStatusEventProperties), (seat_count))

using SeatGameStatusEvent = StatusEventOf<SeatGameProperties>;

TEST(StatusEventOfTest, AGamesPropertiesFollowTheCommonOnesFilledByItsOwnFill) {
    BaseTable table;
    table.playerName = "Asha";
    table.gameDefinition.gameName = "seats";
    table.gameDefinition.appID = "7";
    table.gameDefinition.players = 2;
    // Fields the table leaves unset are still written, as empty text or 0, so the host sees the
    // same set of keys for each event.
    EXPECT_EQ(
        SeatGameStatusEvent(&table, "SEATED", "two seats").GetData(),
        R"({"type":"GameStatusEvent","data":{"event_name":"SEATED","game_name":"seats","appId":"7",)"
        R"("event_properties":{"game_name":"seats","player_name":"Asha","game_id":"","channel_name":"",)"
        R"("device_name":"","os_version":"","asset_bundle_version":0,"nodeIP":"","message":"two seats",)"
        R"("seat_count":"2"}}})");
}

TEST(StatusEventOfTest, WithoutATableTheErrorNamesTheGamesEventClass) {
    Testing::LogCapture log;
    // Construction with a null table does not throw; it logs, and the event stays unbuilt with
    // empty data, which SendEventToPlatform drops.
    const SeatGameStatusEvent event(nullptr, "SEATED");
    EXPECT_FALSE(event.IsBuilt());
    EXPECT_EQ(event.GetData(), "");
    EXPECT_TRUE(log.Contains("SeatGameStatusEvent: Table is null. could not send:SEATED to platform"));
}

}  // namespace
}  // namespace Korvell::Common
