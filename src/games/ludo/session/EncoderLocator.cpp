/*
 * Maps a service key plus the table's real flag to a shared encoder. InitializeGameEncoders must
 * fill the registry before a lookup can succeed; EncoderFor covers a failed lookup with a plain
 * encoder.
 */
#include "games/ludo/session/EncoderLocator.h"

#include "games/ludo/launcher/Table.h"

#include "common/debugger/Debug.h"
#include "games/ludo/protocol/GameTypes.h"
#include "games/ludo/session/PlayGameEncoder.h"
#include "games/ludo/session/RealGameEncoder.h"
#include "session/services/KeyedRegistry.h"

namespace Korvell::Games::Ludo {

namespace {
Session::KeyedRegistry<const GameEncoder>& Registry() {
    static Session::KeyedRegistry<const GameEncoder> registry;
    return registry;
}
}  // namespace

void EncoderLocator::InitializeGameEncoders() {
    auto& registry = Registry();
    // Clearing first lets a repeated initialisation start from an empty registry.
    registry.Clear();
    for (std::string_view key : {GameTypes::SpeedRegular, GameTypes::ClassicRegular}) {
        // Two keys times two flags give four entries: "speed_regular" with true yields a
        // RealGameEncoder, with false a PlayGameEncoder.
        registry.Add(std::string(key), true, std::make_shared<const RealGameEncoder>());
        registry.Add(std::string(key), false, std::make_shared<const PlayGameEncoder>());
    }
}

std::shared_ptr<const GameEncoder> EncoderLocator::GetGameEncoder(const std::string& key, bool isRealTable) {
    auto encoder = Registry().Get(key, isRealTable);
    if (!encoder) {
        Common::Debugger::Debug::LogError("No game encoder found with the key : " + key +
                                          " & isRealTable :" + (isRealTable ? "True" : "False"));
    }
    return encoder;
}

std::shared_ptr<const GameEncoder> EncoderLocator::EncoderFor(const Table& table) {
    if (auto encoder = GetGameEncoder(table.gameDefinition.gameType, table.isRealTable)) {
        return encoder;
    }
    // GetGameEncoder has already logged the miss. One fallback is built at the first miss and
    // shared by later ones.
    static const auto fallback = std::make_shared<const GameEncoder>();
    return fallback;
}

}  // namespace Korvell::Games::Ludo
