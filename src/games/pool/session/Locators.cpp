/*
 * Builds two registries, one of encoders and one of services, from a single key table, so both
 * serve the same combinations of key and real or free play. The Initialize functions fill them and
 * must run before a lookup can succeed. The Get functions share one lookup that logs a miss and
 * returns null, which callers have to check.
 */
#include "games/pool/session/Locators.h"

#include <initializer_list>
#include <string_view>
#include <utility>

#include "common/debugger/Debug.h"
#include "games/pool/protocol/GameTypes.h"
#include "games/pool/session/GameEncoder.h"
#include "games/pool/session/GameServiceKinds.h"
#include "session/services/KeyedRegistry.h"

namespace Korvell::Games::Pool {

namespace {

// Each true flag yields one registration under key; both flags set means two entries that differ
// only in the bool.
struct Entry {
    std::string_view key;
    bool real;
    bool play;
};

// Which service keys serve real-money and free tables.
constexpr Entry kKeys[] = {
    {GameTypes::Classic, true, true},
    {GameTypes::Freestyle, true, false},
    {GameTypes::NineBall, true, true},
    {GameTypes::Play, false, true},
};

// Clearing first lets a repeated initialisation start afresh. The factories run once per enabled
// flag, so every entry gets a separate object: kKeys yields three real and three free ones.
template <class T, class MakeReal, class MakePlay>
void Fill(Session::KeyedRegistry<T>& registry, MakeReal makeReal, MakePlay makePlay) {
    registry.Clear();
    for (const Entry& entry : kKeys) {
        if (entry.real) {
            registry.Add(std::string(entry.key), true, makeReal());
        }
        if (entry.play) {
            registry.Add(std::string(entry.key), false, makePlay());
        }
    }
}

template <class T>
std::shared_ptr<T> Find(const Session::KeyedRegistry<T>& registry, const std::string& key, bool isRealTable,
                        std::string_view missing) {
    auto found = registry.Get(key, isRealTable);
    if (!found) {
        Common::Debugger::Debug::LogError(std::string(missing) + key + " & isRealTable :" +
                                          (isRealTable ? "True" : "False"));
    }
    return found;
}

// The function-local static is constructed on first call, whatever the order in which other
// globals initialise.
Session::KeyedRegistry<const GameEncoder>& Encoders() {
    static Session::KeyedRegistry<const GameEncoder> registry;
    return registry;
}

Session::KeyedRegistry<GameService>& Services() {
    static Session::KeyedRegistry<GameService> registry;
    return registry;
}

}  // namespace

void EncoderLocator::InitializeGameEncoders() {
    Fill(Encoders(), [] { return std::make_shared<const RealGameEncoder>(); },
         [] { return std::make_shared<const PlayGameEncoder>(); });
}

std::shared_ptr<const GameEncoder> EncoderLocator::GetGameEncoder(const std::string& key, bool isRealTable) {
    return Find(Encoders(), key, isRealTable, "No game encoder found with the key : ");
}

void ServiceLocator::InitializeGameServices() {
    Fill(Services(), [] { return std::make_shared<RealGameService>(); },
         [] { return std::make_shared<PlayGameService>(); });
}

std::shared_ptr<GameService> ServiceLocator::GetGameService(const std::string& key, bool isRealTable) {
    return Find(Services(), key, isRealTable, "No GameService found with the key : ");
}

}  // namespace Korvell::Games::Pool
