#pragma once

#include "engine/platform/SettingsValues.h"

namespace Korvell::Engine {

// The test double: values live in memory only; Save counts and succeeds.
class MemorySettingsStore final : public SettingsValues {
  public:
    bool Save() override {
        ++saveCount;
        dirty_ = false;
        return true;
    }
    int saveCount = 0;
};

}  // namespace Korvell::Engine
