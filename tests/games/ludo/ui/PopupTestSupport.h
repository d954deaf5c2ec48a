/*
 * Sets up the scene, the host double and the sample table that popup tests run against. A test
 * derives from the fixture, which points the static popup and configuration state at its own
 * members, builds the popups under a canvas and collects each record sent to the host. The
 * expected text of such a record comes from StatusRecord, whose fixed part repeats the sample
 * table's values, so the two must be changed together.
 */
#pragma once

#include <string>
#include <vector>

#include "common/config/GameConfig.h"
#include "common/host/NativePlatformCommunicator.h"
#include "common/launch/BaseTable.h"
#include "common/popups/PopupBox.h"
#include "common/popups/PopupHostDouble.h"
#include "engine/core/GameObject.h"
#include "engine/support/EngineFixture.h"
#include "games/ludo/launcher/Table.h"
#include "games/ludo/ui/popups/LudoPopupsSceneBuilder.h"

namespace Korvell::Games::Ludo::Testing {

using Common::UI::Testing::PopupHostDouble;

inline Table SampleTable() {
    Table t;
    t.playerName = "asha";
    t.userID = "u-1";
    t.playerType = "regular";
    t.parentAppInfo.channel = "play";
    t.deviceInfo.deviceName = "Pixel";
    t.deviceInfo.deviceOSVersion = "14";
    Common::GameDefinition& d = t.gameDefinition;
    d.gameName = "ludo";
    d.appID = "1001";
    d.gameId = "R1";
    d.poolID = "p1";
    d.poolName = "Evening";
    // These amounts appear in the expected record as 2 and 7.5. A float holds 7.5 exactly, so no
    // rounding digits can creep into the text.
    d.betAmount = 2;
    d.winAmount = 7.5f;
    d.assetBundleVersion = 1;
    d.players = 4;
    d.player_count = 4;
    d.numberOfWinners = 2;
    return t;
}

// The "event_properties" of SampleTable's Ludo status records.
inline constexpr const char* kSampleProperties =
    R"("event_properties":{"game_name":"ludo","player_name":"asha","game_id":"R1","channel_name":"play",)"
    R"("device_name":"Pixel","os_version":"14","asset_bundle_version":1,"nodeIP":"","message":"",)"
    R"("entry_fee":2,"winning_amount":7.5,"no_of_players":4,"pool_id":"p1","user_id":"u-1",)"
    R"("pool_name":"Evening","player_type":"regular","no_of_winners":2)";

// The sample properties leave their JSON object open, so `extra` lands inside "event_properties"
// and the three braces then close it, "data" and the record. A non-empty `extra` must begin with a
// comma, as in `,"score":3`.
inline std::string StatusRecord(const std::string& eventName, const std::string& extra = "") {
    return R"({"type":"GameStatusEvent","data":{"event_name":")" + eventName +
           R"(","game_name":"ludo","appId":"1001",)" + kSampleProperties + extra + "}}}";
}

// The table's popups built into a scene, with a host double, the shared game
// configuration of game "ludo" and the records the host receives.
class PopupFixture : public Engine::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        table = SampleTable();
        // The host gets a pointer, not a copy, so a test that edits `table` later changes what the
        // host reads.
        host.table = &table;
        PopupBox::SetHost(&host);
        Common::BaseTable::config = std::make_shared<Common::Configuration::GameConfig>("ludo");
        Common::NativePlatformCommunicator::SetRecordObserver(
            [this](const std::string& data, bool) { records.push_back(data); });
        canvas = Engine::GameObject::Create("Canvas");
        popups = LudoPopupsSceneBuilder::Build(canvas);
    }
    // Clears the static state that would otherwise carry over into the next test. PopupBox in
    // particular holds the address of `host`, which dies with the fixture.
    void TearDown() override {
        Common::NativePlatformCommunicator::Reset();
        PopupBox::SetHost(nullptr);
        Common::BaseTable::config.reset();
        EngineFixture::TearDown();
    }

    // Declared before `host` so that it is destroyed after it, since the host points to it.
    Table table;
    PopupHostDouble host;
    std::vector<std::string> records;
    Engine::GameObject* canvas = nullptr;
    LudoPopupsSceneBuilder::Popups popups;
};

}  // namespace Korvell::Games::Ludo::Testing
