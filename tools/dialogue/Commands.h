#pragma once
// The tool's two commands; each answers the process exit status.
#include <string>
#include <vector>

namespace tool {

// Compiles the sources into one program asset at output. 0, or 1 after printing the errors.
int Compile(const std::vector<std::string>& sources, const std::string& output);

struct RunOptions {
    std::string file;                   // a source or a compiled asset, recognised by its content
    std::string start;                  // "" = "Start" when present, else the first node
    std::vector<int> selections;        // 1-based, taken in order
    std::vector<std::string> settings;  // "$name=VALUE"
};

// Plays the file, printing one event per line. 0 when the dialogue completes, 1 on a compile
// or runtime error, 3 when an option set finds no selection left.
int Run(const RunOptions& options);

}  // namespace tool
