/*
 * Keeps the registry that maps a game type and a real-or-free flag to a shared, read-only encoder.
 * InitializeGameEncoders has to run before a lookup can succeed; after that the service steps and
 * timers fetch encoders by a table's gameType.
 */
#include "common/debugger/Debug.h"
#include "games/carrom/protocol/GameTypes.h"
#include "games/carrom/session/EncoderLocator.h"
#include "games/carrom/session/GameEncoder.h"
#include "session/services/KeyedRegistry.h"

namespace Korvell::Games::Carrom {

namespace {

Session::KeyedRegistry<const GameEncoder>& Encoders() {
    static Session::KeyedRegistry<const GameEncoder> registry;
    return registry;
}

}  // namespace

void EncoderLocator::InitializeGameEncoders() {
    auto& registry = Encoders();
    // Emptied first, so setting up another match starts from a clean registry instead of adding to
    // the old entries.
    registry.Clear();
    for (std::string_view type : {GameTypes::ClassicRegular, GameTypes::ClassicBo3, GameTypes::FreestyleRegular,
                                  GameTypes::FreestyleBo3}) {
        // Four game types with two kinds each give eight entries, each with its own encoder
        // object.
        registry.Add(std::string(type), true, std::make_shared<RealGameEncoder>());
        registry.Add(std::string(type), false, std::make_shared<PlayGameEncoder>());
    }
}

std::shared_ptr<const GameEncoder> EncoderLocator::GetGameEncoder(const std::string& key, bool isRealTable) {
    auto encoder = Encoders().Get(key, isRealTable);
    // A missing entry is logged but still returned as null, so callers must test the pointer
    // before encoding.
    if (!encoder) {
        Common::Debugger::Debug::LogError("No game encoder found with the key : " + key + " & isRealTable :" +
                                          (isRealTable ? "True" : "False"));
    }
    return encoder;
}

}  // namespace Korvell::Games::Carrom
