#pragma once
// Internal to the compiler: statements to a node's instruction list.
#include "dialogue/compiler/internal/BodyParser.h"
#include "dialogue/program/Program.h"

namespace dialogue::compiler {

Node GenerateNode(const RawNode& raw, const ParsedBody& body);

}  // namespace dialogue::compiler
