#pragma once

#include <string>

namespace Korvell::Engine {

// Stored settings: integer, float and text values under text keys (case-sensitive).
// A key holds one kind of value; reading it as another kind gives the default. Setting a
// value changes memory; Save persists. Main thread.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;

    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Returns false (logged) when the values could not be persisted.
    virtual bool Save() = 0;
};

}  // namespace Korvell::Engine
