/*
 * Gives derived stores a map of values and a change flag; Save is left for them to implement, so
 * this class stays abstract.
 */
#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/platform/SettingsStore.h"

namespace Korvell::Engine {

// The in-memory part every settings store shares: a map of typed values.
class SettingsValues : public SettingsStore {
  public:
    using Value = std::variant<int, float, std::string>;

    int GetInt(const std::string& key, int defaultValue) const override;
    void SetInt(const std::string& key, int value) override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    void SetFloat(const std::string& key, float value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

    // Refers to the live map, so later sets and deletes show through it.
    const std::map<std::string, Value>& values() const { return values_; }
    bool dirty() const { return dirty_; }

  protected:
    std::map<std::string, Value> values_;
    // Set by the setters and by deletes that remove something. No method here clears it; that is
    // up to the derived class.
    bool dirty_ = false;
};

}  // namespace Korvell::Engine
