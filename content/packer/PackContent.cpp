// Writes one game's content package: which scene it holds and its content version.
// usage: korvell-content-pack OUTPUT VERSION SCENE [SCENE...]
#include "engine/scene/ContentPackage.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

// Checks the arguments, parses the version, then builds the package and writes it to OUTPUT. Exit
// code 2 means bad arguments, 1 a failed write.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: korvell-content-pack OUTPUT VERSION SCENE [SCENE...]\n", stderr);
        return 2;
    }
    const std::string version(argv[2]);
    float contentVersion = 0;
    const auto parsed = std::from_chars(version.data(), version.data() + version.size(), contentVersion);
    // Parsing stops at the first character that cannot belong to the number, so "1.5x" reports no
    // error; comparing the end pointer rejects it.
    if (parsed.ec != std::errc() || parsed.ptr != version.data() + version.size()) {
        std::fprintf(stderr, "korvell-content-pack: bad version %s\n", argv[2]);
        return 2;
    }
    std::vector<std::string> scenes(argv + 3, argv + argc);
    const Korvell::Engine::ContentPackage package(contentVersion, scenes);
    std::string error;
    if (!package.Write(argv[1], &error)) {
        std::fprintf(stderr, "korvell-content-pack: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
