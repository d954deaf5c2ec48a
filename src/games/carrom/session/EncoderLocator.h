#pragma once

#include <memory>
#include <string>

namespace Korvell::Games::Carrom {

class GameEncoder;

// Hands out the encoder for a table's service key (its gameType) and kind: a
// RealGameEncoder or a PlayGameEncoder under each Carrom game type. Written on the main
// thread; read from any thread (timers encode "ps#" and "tte#").
class EncoderLocator {
  public:
    static void InitializeGameEncoders();
    // Null (and an error logged) when no encoder serves the key.
    static std::shared_ptr<const GameEncoder> GetGameEncoder(const std::string& key, bool isRealTable);
};

}  // namespace Korvell::Games::Carrom
