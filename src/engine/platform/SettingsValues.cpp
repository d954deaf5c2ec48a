/*
 * Keeps typed settings in one map and sets a dirty flag when they change. The getters look the key
 * up and then ask the variant for the requested type; a missing key and a value of another type
 * both give the default.
 */
#include "engine/platform/SettingsValues.h"

namespace Korvell::Engine {

int SettingsValues::GetInt(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    const int* v = std::get_if<int>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

void SettingsValues::SetInt(const std::string& key, int value) {
    // Assigning replaces the type as well: after SetInt on a key that held text, GetString gives
    // its default.
    values_[key] = value;
    dirty_ = true;
}

float SettingsValues::GetFloat(const std::string& key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    const float* v = std::get_if<float>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

void SettingsValues::SetFloat(const std::string& key, float value) {
    values_[key] = value;
    dirty_ = true;
}

std::string SettingsValues::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return defaultValue;
    }
    const std::string* v = std::get_if<std::string>(&it->second);
    return v != nullptr ? *v : defaultValue;
}

void SettingsValues::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    dirty_ = true;
}

bool SettingsValues::HasKey(const std::string& key) const {
    return values_.contains(key);
}

void SettingsValues::DeleteKey(const std::string& key) {
    // Deleting a missing key changes nothing, so the flag stays as it was.
    if (values_.erase(key) > 0) {
        dirty_ = true;
    }
}

void SettingsValues::DeleteAll() {
    if (!values_.empty()) {
        dirty_ = true;
    }
    values_.clear();
}

}  // namespace Korvell::Engine
