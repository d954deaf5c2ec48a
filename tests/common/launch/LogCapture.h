/*
 * Turns the debug logger's file output into text that a test can search. The constructor redirects
 * the logger through static setters and the destructor puts back fixed values, not the previous
 * ones, so two captures must not overlap. Each search reads the file again and so sees the lines
 * written since the last one.
 */
#pragma once

// Collects the module's log lines for a test: every kind on, written to a file of its own.
#include "common/debugger/Debug.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Korvell::Testing {

class LogCapture {
  public:
    LogCapture() {
        // The object's address makes the name differ between captures alive in one process.
        path_ = std::filesystem::temp_directory_path() /
                ("korvell-log-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".txt");
        std::filesystem::remove(path_);
        Common::Debugger::Debug::SetLogLevel(Common::Debugger::LogLevel::All);
        Common::Debugger::Debug::SetEngineLogEnabled(false);
        Common::Debugger::Debug::SetLogFile(path_.string());
    }
    ~LogCapture() {
        Common::Debugger::Debug::SetLogFile("");
        Common::Debugger::Debug::SetEngineLogEnabled(true);
        Common::Debugger::Debug::SetLogLevel(Common::Debugger::LogLevel::None);
        // The error_code form reports a failed removal without throwing, which a destructor must
        // not do.
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    std::string Text() const {
        std::ifstream in(path_);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    bool Contains(const std::string& text) const { return Text().find(text) != std::string::npos; }

  private:
    std::filesystem::path path_;
};

}  // namespace Korvell::Testing
