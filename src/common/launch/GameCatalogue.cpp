/*
 * Keeps one process-wide list of games whose names are unique ignoring case; adding, finding,
 * listing and joining names all work on that same vector.
 */
#include "common/launch/GameCatalogue.h"

#include "common/extensions/StringExtensions.h"

namespace Korvell::Common {
namespace {

// Built on first call, so a registration made during static initialisation still finds a live
// list.
std::vector<GameEntry>& Games() {
    static std::vector<GameEntry> games;
    return games;
}

}  // namespace

void GameCatalogue::Add(GameEntry entry) {
    for (GameEntry& existing : Games()) {
        if (StringExtensions::IsEqualsIgnoreCase(existing.name, entry.name)) {
            // Replaces in place, so the game keeps its position in the order.
            existing = std::move(entry);
            return;
        }
    }
    // Growth may move the entries: a pointer from Find must not be kept across an Add.
    Games().push_back(std::move(entry));
}

const GameEntry* GameCatalogue::Find(std::string_view name) {
    for (const GameEntry& entry : Games()) {
        if (StringExtensions::IsEqualsIgnoreCase(entry.name, name)) {
            return &entry;
        }
    }
    return nullptr;
}

const std::vector<GameEntry>& GameCatalogue::Entries() {
    return Games();
}

std::string GameCatalogue::NamesText() {
    std::string text;
    for (const GameEntry& entry : Games()) {
        text += (text.empty() ? "" : ", ") + entry.name;
    }
    return text;
}

}  // namespace Korvell::Common
