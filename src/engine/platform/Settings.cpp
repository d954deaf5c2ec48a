/*
 * Forwards each static call to the store that Platform::settings() returns at that moment. Nothing
 * is cached here, so after Platform::SetSettings the next call reaches the new store.
 */
#include "engine/platform/Settings.h"

#include "engine/platform/Platform.h"

namespace Korvell::Engine {

int Settings::GetInt(const std::string& key, int defaultValue) {
    return Platform::settings().GetInt(key, defaultValue);
}
void Settings::SetInt(const std::string& key, int value) {
    Platform::settings().SetInt(key, value);
}
float Settings::GetFloat(const std::string& key, float defaultValue) {
    return Platform::settings().GetFloat(key, defaultValue);
}
void Settings::SetFloat(const std::string& key, float value) {
    Platform::settings().SetFloat(key, value);
}
// Returns a copy, so the text stays valid after the key is changed or the store is replaced.
std::string Settings::GetString(const std::string& key, const std::string& defaultValue) {
    return Platform::settings().GetString(key, defaultValue);
}
void Settings::SetString(const std::string& key, const std::string& value) {
    Platform::settings().SetString(key, value);
}
bool Settings::HasKey(const std::string& key) {
    return Platform::settings().HasKey(key);
}
void Settings::DeleteKey(const std::string& key) {
    Platform::settings().DeleteKey(key);
}
// Clears the whole store, not just the keys that the caller has set.
void Settings::DeleteAll() {
    Platform::settings().DeleteAll();
}
bool Settings::Save() {
    return Platform::settings().Save();
}

}  // namespace Korvell::Engine
