/*
 * Holds one process-wide JSON document and hands out its sections as text. A loaded text replaces
 * the document only after it has parsed and passed the shape check. The compiled-in default is
 * parsed lazily, on the first section read while nothing is loaded. The shared state has no lock.
 */
#include "common/config/SceneContent.h"

#include "common/config/DefaultSceneContent.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

#include <fstream>
#include <sstream>

namespace Korvell::Common::Configuration {
namespace {

struct Document {
    boost::json::object root;
    bool loaded = false;
};

Document& TheDocument() {
    static Document doc;
    return doc;
}

// Writes `out` only on success; the error_code overload reports bad syntax through `ec` instead of
// throwing.
bool Parse(std::string_view text, boost::json::object& out, std::string* error) {
    boost::system::error_code ec;
    boost::json::value value = boost::json::parse(text, ec);
    if (ec) {
        if (error != nullptr) {
            *error = "the scene content is not JSON: " + ec.message();
        }
        return false;
    }
    if (!value.is_object()) {
        if (error != nullptr) {
            *error = "the scene content is not a JSON object";
        }
        return false;
    }
    // One non-object section rejects the whole document, so SectionText can only ever serialize
    // objects.
    for (const auto& entry : value.get_object()) {
        if (!entry.value().is_object()) {
            if (error != nullptr) {
                *error = "the scene content section \"" + std::string(entry.key()) + "\" is not an object";
            }
            return false;
        }
    }
    out = std::move(value.get_object());
    return true;
}

const boost::json::object& Current() {
    Document& doc = TheDocument();
    if (!doc.loaded) {
        // The shipped document is checked by the tests; an empty one is the fallback.
        Parse(DefaultSceneContent::Text(), doc.root, nullptr);
        // Set whatever Parse returned, so a default that fails to parse is not parsed again on
        // each read.
        doc.loaded = true;
    }
    return doc.root;
}

}  // namespace

bool SceneContent::LoadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error != nullptr) {
            *error = "cannot read the scene content file " + path;
        }
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), error);
}

bool SceneContent::LoadText(std::string_view text, std::string* error) {
    // Parsing into a local keeps the current document intact when the text is rejected.
    boost::json::object root;
    if (!Parse(text, root, error)) {
        return false;
    }
    Document& doc = TheDocument();
    doc.root = std::move(root);
    doc.loaded = true;
    return true;
}

void SceneContent::UseDefault() {
    Document& doc = TheDocument();
    // The root must be emptied here because Parse leaves it untouched on failure, and old sections
    // would otherwise pass for the default.
    doc.root.clear();
    doc.loaded = false;
}

std::string_view SceneContent::DefaultText() {
    return DefaultSceneContent::Text();
}

std::optional<std::string> SceneContent::SectionText(std::string_view section) {
    const boost::json::object& root = Current();
    const auto it = root.find(section);
    if (it == root.end()) {
        return std::nullopt;
    }
    // The caller gets its own string, which stays valid after the document is replaced.
    return boost::json::serialize(it->value());
}

}  // namespace Korvell::Common::Configuration
