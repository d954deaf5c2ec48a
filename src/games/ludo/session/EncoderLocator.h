#pragma once

#include <memory>
#include <string>

namespace Korvell::Games::Ludo {

class GameEncoder;

// Hands out the encoder for a table's service key and kind (RealGameEncoder or
// PlayGameEncoder under the Ludo keys). Written on the main thread; read from any
// thread (timers encode "ps#" and "tte#").
class EncoderLocator {
  public:
    static void InitializeGameEncoders();
    // Null (and an error logged) when no encoder serves the key.
    static std::shared_ptr<const GameEncoder> GetGameEncoder(const std::string& key, bool isRealTable);
};

}  // namespace Korvell::Games::Ludo
