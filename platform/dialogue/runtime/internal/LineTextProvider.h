#pragma once
// Internal to the runner: the text provider it hands to the presenter.
#include "dialogue/runtime/Presenter.h"

namespace dialogue {
class Runner;
}

namespace dialogue::detail {

class LineTextProvider : public TextProvider {
public:
    explicit LineTextProvider(Runner& runner) : runner(runner) {}
    std::optional<std::string> GetText(const Line& line) override;

private:
    Runner& runner;
};

// Every "{i}" with i < substitutions.size() becomes substitution i, in one pass (a substituted
// value is never substituted again).
std::string SubstituteMarkers(std::string_view text, const std::vector<std::string>& substitutions);

}  // namespace dialogue::detail
