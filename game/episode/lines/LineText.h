#pragma once
// The substitution chain a story line's text goes through before it is shown, in order:
//   1. SubstituteInlineValues  the runtime's "{0}", "{1}"... become the line's inline values;
//                              a value that names a cast member becomes the member's name
//   2. ReplaceVariables        "{$name}" becomes the story variable's value (translated when
//                              the value is a text key), "|" a line break
//   3. (the header is split off: LineHeader.h)
//   4. ChooseByGender          "he$$she": the first alternative for a male player
//   5. RestoreColons           "(MC)" becomes ":" once the header can no longer take it
// The caller passes the lookups (cast registry, variable storage, language table) and the
// player's gender flag, so every step is a plain text function.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lines {

// A text for a key; none when the source has no entry.
using TextLookup = std::function<std::optional<std::string>(std::string_view key)>;
// A story variable's value as text, whether set or not.
using VariableText = std::function<std::string(std::string_view name)>;

// Each "{i}" replaced by values[i]; a value the cast registry knows (castName gives the
// registered name) is that name with a capital first letter.
std::string SubstituteInlineValues(std::string_view text, std::span<const std::string> values,
                                   const TextLookup& castName);

// A value may hold a "{$" marker of its own; the replacement stops after this many passes.
inline constexpr int kMaxVariablePasses = 10;

// Each pass takes the first "{$", reads the name from its "$" up to the next "}" and
// replaces every "{" + name + "}" by the variable's text (or its translation when that
// text is a key of the language table). A "{$" without a closing "}" ends the passes.
// Then every "|" becomes a line break.
std::string ReplaceVariables(std::string_view text, const VariableText& variable,
                             const TextLookup& translation);

// The trimmed text split at "$$" (empty pieces dropped): the first piece for a male
// player, the second otherwise; a single piece as it is; the text unchanged without any.
std::string ChooseByGender(std::string_view text, bool male);

// Scripts write "(MC)" for a colon that must not split the header off.
std::string RestoreColons(std::string_view text);

}  // namespace lines
