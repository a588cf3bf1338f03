#pragma once
// Internal to the runner: the registered commands and functions. Entries are shared so that
// a handler that resets the runner does not destroy itself while it runs.
#include <memory>
#include <string>
#include <unordered_map>

#include "dialogue/runtime/Runner.h"

namespace dialogue::detail {

struct CommandEntry {
    BlockingCommandHandler blocking;  // set for a blocking command...
    CommandHandler nonBlocking;       // ...or this for a non-blocking one
};

struct FunctionEntry {
    int parameterCount = -1;
    Function function;
};

struct Vocabulary {
    std::unordered_map<std::string, std::shared_ptr<const CommandEntry>> commands;
    std::unordered_map<std::string, std::shared_ptr<const FunctionEntry>> functions;
};

}  // namespace dialogue::detail
