#pragma once
// Collects every log line while it lives, for tests of what is (and is not) logged.
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace gametest {

class CapturedLog {
public:
    CapturedLog() {
        engine::log::SetSink([this](engine::LogLevel level, std::string_view line) {
            (level == engine::LogLevel::Error ? errors : others).emplace_back(line);
        });
    }
    ~CapturedLog() { engine::log::ResetSink(); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::string All() const {
        std::string all;
        for (const auto* list : {&errors, &others})
            for (const auto& line : *list) all += line + "\n";
        return all;
    }

    std::vector<std::string> errors, others;
};

}  // namespace gametest
