#pragma once

#include "host/korvell_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Korvell::Host::Testing {

// Everything the module handed out through the C interface, in order.
struct Received {
    std::vector<std::string> host;
    std::vector<std::pair<std::string, int>> monitored;
    std::vector<int> keepAwake;
    int vibrations = 0;
};

// One module per test, created on the test's thread, with every callback out recorded.
class ModuleFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Frames of 0.1 s of frame time, each one checked.
    void RunSeconds(float seconds);
    // A launch record for the package this fixture wrote (content version 1).
    std::string Record(const std::string& env, const std::string& version) const;

    std::filesystem::path dir;
    std::string package;
    korvell_module* module = nullptr;
    Received received;
};

}  // namespace Korvell::Host::Testing
