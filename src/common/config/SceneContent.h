#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Korvell::Common::Configuration {

// The scene-set values (build configurations per environment, identifiers, content
// versions, scene list, shadow-free channels) as data: one JSON document with a
// section per scene ("launcher", "ludo", "carrom", "pool"). The document shipped with
// the build is compiled in; a development host may replace it with a file.
// Main thread (read during scene construction).
class SceneContent {
  public:
    // Replaces the current document with the file's. On failure (unreadable, not JSON,
    // not an object, a section that is not an object) the current document is kept and
    // `error` says why.
    static bool LoadFile(const std::string& path, std::string* error = nullptr);
    static bool LoadText(std::string_view text, std::string* error = nullptr);
    // Back to the shipped document.
    static void UseDefault();
    static std::string_view DefaultText();

    // The compact JSON text of one section, or nothing when the document lacks it.
    static std::optional<std::string> SectionText(std::string_view section);
};

}  // namespace Korvell::Common::Configuration
