/*
 * Looks up catalogue rows by error code to build diagnostics and print them.
 */
#include "dialogue/compiler/Diagnostics.h"

namespace dialogue {

namespace {

// Codes start at 1 and rows at 0, so DLG008 is row 7. The static_asserts in the header keep the
// order this relies on.
const ErrorTemplate& TemplateOf(ErrorCode code) {
    return kErrorCatalogue[static_cast<size_t>(code) - 1];
}

}  // namespace

std::string_view CodeOf(ErrorCode code) {
    return TemplateOf(code).id;
}

Diagnostic MakeDiagnostic(ErrorCode code, std::string file, int line, std::string_view detail) {
    std::string message(TemplateOf(code).message);
    // A template without a placeholder ignores the detail.
    if (size_t at = message.find("{}"); at != std::string::npos) message.replace(at, 2, detail);
    return Diagnostic{code, std::move(file), line, std::move(message)};
}

std::string Diagnostic::ToString() const {
    return (file.empty() ? std::string("script") : file) + ":" + std::to_string(line) + ": " +
           std::string(CodeOf(code)) + " " + message;
}

}  // namespace dialogue
