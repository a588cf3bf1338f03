#pragma once
// Internal to the compiler: a node body, from its lines to statements. Line ids are given and
// string-table entries recorded here, in source order.
#include "dialogue/compiler/internal/Ast.h"
#include "dialogue/compiler/internal/Context.h"

namespace dialogue::compiler {

struct ParsedBody {
    Block statements;
    bool hasLinks = false;  // the node ends by showing its [[links]]
};

ParsedBody ParseBody(const RawNode& node, Context& context);

}  // namespace dialogue::compiler
