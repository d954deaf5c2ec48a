#pragma once

#include "common/config/SceneContent.h"
#include "common/json/JsonRecord.h"

#include <optional>
#include <string>
#include <string_view>

namespace Korvell::Common::Configuration {

// Reads one section of the scene content into its record. Nothing, with `error` set, when
// the document has no such section ("the scene content has no \"ludo\" section") or the
// section does not fit the record ("ludo: " and the reader's message).
template <class T>
std::optional<T> ReadSceneSection(std::string_view section, std::string* error = nullptr) {
    const std::optional<std::string> text = SceneContent::SectionText(section);
    if (!text) {
        if (error != nullptr) {
            *error = "the scene content has no \"" + std::string(section) + "\" section";
        }
        return std::nullopt;
    }
    std::string readError;
    std::optional<T> record = Json::Read<T>(*text, &readError);
    if (!record && error != nullptr) {
        *error = std::string(section) + ": " + readError;
    }
    return record;
}

}  // namespace Korvell::Common::Configuration
