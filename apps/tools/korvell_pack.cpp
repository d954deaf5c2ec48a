// korvell-pack: writes a content package naming the scenes it holds, or shows one.
//
//   korvell-pack --out FILE --version 1.5 --scene LudoGame [--scene ...] [--entry NAME=PATH ...]
//   korvell-pack --show FILE
//
// Exit status: 0 on success, 1 for a package that cannot be written or read, 2 for bad
// arguments.

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/scene/ContentPackage.h"

namespace {

using Korvell::Engine::ContentPackage;

// Prints the reason and both command forms to stderr, then returns 2, so that main can end with
// `return Usage(...)` and give the exit status for bad arguments.
int Usage(const char* why) {
    std::cerr << "korvell-pack: " << why << "\n"
              << "usage: korvell-pack --out FILE --version NUMBER --scene NAME [--scene NAME ...] "
                 "[--entry NAME=PATH ...]\n"
              << "       korvell-pack --show FILE\n";
    return 2;
}

// Replaces the contents of `out` with the bytes of the file, unconverted because the stream is
// binary. If the file cannot be opened it returns false and leaves `out` as it was; an empty file
// is a success with an empty vector.
bool ReadFile(const std::string& path, std::vector<std::uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Returns the process exit status, which main passes straight on. The listing goes to stdout and
// failures go to stderr, so redirected output holds only the listing.
int Show(const std::string& path) {
    const auto result = ContentPackage::Open(path);
    if (!result) {
        std::cerr << "korvell-pack: " << Korvell::Engine::ToString(result.error) << ": " << result.message
                  << "\n";
        return 1;
    }
    // The package may be dereferenced only here, after the failed result has returned.
    const ContentPackage& p = *result.package;
    std::cout << "content version " << p.contentVersion() << "\n";
    for (const auto& s : p.sceneNames()) {
        std::cout << "scene " << s << "\n";
    }
    for (const auto& e : p.entries()) {
        std::cout << "entry " << e.name << " (" << e.data.size() << " bytes)\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    std::string show;
    bool haveVersion = false;
    float version = 0.0f;
    std::vector<std::string> scenes;
    std::vector<ContentPackage::Entry> entries;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last has no value, so it matches no branch below and ends in the final
        // else as incomplete. The next argument is taken as the value whatever it looks like:
        // `--out --show` sets the output name to "--show".
        const bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) {
            out = argv[++i];
        } else if (arg == "--show" && hasValue) {
            show = argv[++i];
        } else if (arg == "--version" && hasValue) {
            const char* text = argv[++i];
            char* end = nullptr;
            // strtof sets errno on a range error but does not clear it on success, so an old value
            // would make a good number look bad.
            errno = 0;
            version = std::strtof(text, &end);
            // Each test catches a different input: "abc" leaves `end` at the start, "1.5x" leaves
            // it at the x, "1e50" overflows a float and sets errno, and "inf" or "nan" parse
            // without error but are not finite.
            if (end == text || *end != '\0' || errno != 0 || !std::isfinite(version)) {
                return Usage("--version needs a number");
            }
            haveVersion = true;
        } else if (arg == "--scene" && hasValue) {
            scenes.emplace_back(argv[++i]);
            if (scenes.back().empty()) {
                return Usage("a scene name cannot be empty");
            }
        } else if (arg == "--entry" && hasValue) {
            const std::string entryArg = argv[++i];
            // The split is at the first '=', so a path may contain more of them: "a=b=c" gives the
            // name "a" and the path "b=c". An empty name or an empty path is refused.
            const auto eq = entryArg.find('=');
            if (eq == std::string::npos || eq == 0 || eq + 1 == entryArg.size()) {
                return Usage("--entry needs NAME=PATH");
            }
            ContentPackage::Entry e;
            e.name = entryArg.substr(0, eq);
            const std::string path = entryArg.substr(eq + 1);
            // The file is read while the arguments are still being parsed, so an unreadable one
            // ends with status 1 before any later argument is looked at.
            if (!ReadFile(path, e.data)) {
                std::cerr << "korvell-pack: cannot read " << path << ": " << std::strerror(errno) << "\n";
                return 1;
            }
            entries.push_back(std::move(e));
        } else {
            return Usage(("unknown or incomplete option " + arg).c_str());
        }
    }
    // Showing takes precedence over writing: once a file is named here, the output options are
    // parsed but have no effect.
    if (!show.empty()) {
        return Show(show);
    }
    // `haveVersion` is a separate flag because 0 is an accepted version and could not be told from
    // the initial value.
    if (out.empty() || !haveVersion || scenes.empty()) {
        return Usage("--out, --version and at least one --scene are needed");
    }
    // `scenes` is passed without a move because its size is printed after the write; `entries` is
    // not used again.
    const ContentPackage package(version, scenes, std::move(entries));
    std::string error;
    if (!package.Write(out, &error)) {
        std::cerr << "korvell-pack: " << error << "\n";
        return 1;
    }
    std::cout << "wrote " << out << " (" << scenes.size() << " scene(s), content version " << version
              << ")\n";
    return 0;
}
