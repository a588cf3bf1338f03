/*
 * Appends each shared text to the record file; failures are only logged.
 */
#include "kits/share/StandInShareSheet.h"

#include "kits/internal/JsonFiles.h"

namespace kits {

void StandInShareSheet::ShareText(std::string_view text) {
    detail::AppendJsonLine(recordFile, {{"text", text}});
}

}  // namespace kits
