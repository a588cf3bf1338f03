// Label text from language tables and downloaded content: rich-text parsing and layout must
// take any bytes, keep their invariants and never fail.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

namespace {

using namespace engine::text;

// Traps in every build type, where an assert would vanish under NDEBUG, so a broken rule always
// ends the fuzz run.
void Check(bool ok) {
    if (!ok) __builtin_trap();
}

// The runs must cover the characters in order, without gap or overlap: runs of 3 and 2 characters
// have to start at 0 and 3 and add up to 5.
void CheckParsed(const RichText& rich) {
    int next = 0;
    for (const StyledRun& run : rich.runs) {
        Check(run.firstCharacter == next);
        Check(utf8::CountCodePoints(run.text) == run.characterCount);
        for (std::size_t i = 0; i < run.text.size();) {
            const std::size_t length = utf8::ValidSequenceLength(std::string_view(run.text).substr(i));
            // A zero length must stop here, since the loop moves on only by this length and would
            // otherwise spin.
            Check(length > 0 && run.text[i] != '\0');
            i += length;
        }
        next += run.characterCount;
    }
    Check(next == rich.characterCount);
    const int half = rich.characterCount / 2;
    Check(utf8::CountCodePoints(rich.Plain(half)) == half);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Shared by all inputs of the process, so the cache is not set up again for each one.
    static FontCache fonts;
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    CheckParsed(ParseRichText(source, false));
    const RichText rich = ParseRichText(source);
    CheckParsed(rich);

    const TextLayout layout = LayoutText(fonts, rich, {.width = 120, .height = 100, .fontSize = 24});
    // Starts below zero so that a first run at character 0 passes. Later runs must start strictly
    // further on, while skipped characters between them are allowed.
    int previous = -1;
    for (const PlacedRun& run : layout.runs) {
        Check(run.firstCharacter > previous);
        Check(run.firstCharacter + run.characterCount <= rich.characterCount);
        previous = run.firstCharacter;
    }
    return 0;
}
