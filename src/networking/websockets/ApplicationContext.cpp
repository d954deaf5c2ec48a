/*
 * Keeps one process-wide handler table that is replaced as a whole and looked up by name under a
 * single lock.
 */
#include "networking/websockets/ApplicationContext.h"
#include "common/extensions/StringExtensions.h"

#include <algorithm>
#include <cctype>
#include <mutex>

namespace Korvell::Networking::Websockets {

namespace {

struct Table {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Handler>, std::less<>> handlersDict;
};

Table& Handlers() {
    // Never deleted, so lookups made during exit still find a live table.
    static Table* table = new Table();
    return *table;
}

}  // namespace

void ApplicationContext::CreateHandlers(
    const std::map<std::string, std::shared_ptr<Handler>>& handlersDictionary) {
    std::map<std::string, std::shared_ptr<Handler>, std::less<>> lowered;
    for (const auto& [name, handler] : handlersDictionary) {
        // Names differing only in case share one entry; the later in map order wins ("chat" over
        // "Chat").
        lowered[Common::StringExtensions::ToLowerAscii(name)] = handler;
    }
    auto& table = Handlers();
    std::lock_guard lock(table.mutex);
    // Readers see either the old table or the new one; the old entries are freed after the lock is
    // released.
    table.handlersDict.swap(lowered);
}

std::shared_ptr<Handler> ApplicationContext::GetHandler(std::string_view key) {
    auto& table = Handlers();
    std::lock_guard lock(table.mutex);
    auto found = table.handlersDict.find(key);
    return found == table.handlersDict.end() ? nullptr : found->second;
}

}  // namespace Korvell::Networking::Websockets
