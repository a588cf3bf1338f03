// Splits a file into nodes: "key: value" header lines up to "---", then body lines up to "===".
#include "dialogue/compiler/internal/Context.h"

namespace dialogue::compiler {
namespace {

// Runs of blanks count as one separator, so " a \t b " gives "a" and "b", and text of blanks alone
// gives no words.
std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        size_t start = i;
        while (i < text.size() && !IsBlank(text[i])) ++i;
        if (i > start) words.emplace_back(text.substr(start, i - start));
    }
    return words;
}

}  // namespace

// Walks the lines once as a state machine: Between waits for a node, Header collects its keys,
// Body its lines. Errors go to the context and the walk carries on, so a node with a bad header is
// still returned once its "===" is found. Callers must look at the context's errors too, not just
// at the result.
std::vector<RawNode> SplitNodes(const std::vector<SourceLine>& lines, Context& context) {
    enum class Part { Between, Header, Body };
    std::vector<RawNode> nodes;
    Part part = Part::Between;
    RawNode node;
    bool titled = false;
    for (const SourceLine& line : lines) {
        std::string_view text = Trim(line.text);
        switch (part) {
            case Part::Between:
                if (text.empty() || text.starts_with("//")) break;
                // The last node was moved from when it was stored, so a fresh one is needed before
                // its fields are used again.
                node = RawNode{};
                node.headerLine = line.number;
                titled = false;
                part = Part::Header;
                // The line that opens a node is already its first header line. A node that opens
                // with "---" therefore goes straight to the missing-title check.
                [[fallthrough]];
            case Part::Header: {
                if (text == "---") {
                    // An empty title also sets titled, since it was reported on its own line and
                    // should not be reported twice.
                    if (!titled) context.Error(ErrorCode::MissingTitle, node.headerLine);
                    part = Part::Body;
                    break;
                }
                if (text.empty()) break;
                size_t colon = text.find(':');
                // A "===" met before "---" also lands here: it is a header line without a colon
                // and does not end the node.
                if (colon == std::string_view::npos) {
                    context.Error(ErrorCode::BadHeader, line.number, text);
                    break;
                }
                std::string_view key = Trim(text.substr(0, colon));
                // Only the first colon separates, so "tags: a:b" has the value "a:b".
                std::string_view value = Trim(text.substr(colon + 1));
                if (key == "title") {
                    titled = true;
                    node.title = std::string(value);
                    if (value.empty()) {
                        context.Error(ErrorCode::MissingTitle, line.number);
                    } else if (!IsValidNodeName(value)) {
                        context.Error(ErrorCode::InvalidTitle, line.number, value);
                    } else if (!context.titles.insert(node.title).second) {
                        context.Error(ErrorCode::DuplicateTitle, line.number, value);
                    }
                } else if (key == "tags") {
                    node.tags = SplitWords(value);
                }
                break;
            }
            case Part::Body:
                if (text == "===") {
                    nodes.push_back(std::move(node));
                    part = Part::Between;
                } else {
                    // The line goes in untrimmed, which keeps its indentation for whoever reads
                    // the body.
                    node.body.push_back(line);
                }
                break;
        }
    }
    if (part != Part::Between) {
        // The node left open is reported at its first header line and is not added to the result.
        context.Error(ErrorCode::UnterminatedNode, node.headerLine,
                      node.title.empty() ? "(untitled)" : node.title);
    }
    return nodes;
}

}  // namespace dialogue::compiler
