#include "game/core/widgets/AspectRatio.h"

#include "engine/templates/ComponentRegistry.h"
#include "game/core/hub/App.h"

namespace {

const bool namesForTemplates = [] {
    engine::DescribeEnum<AspectRatio>({{"none", AspectRatio::none},
                                       {"iPad_34", AspectRatio::iPad_34},
                                       {"fullHD_916", AspectRatio::fullHD_916},
                                       {"Amazon_58", AspectRatio::Amazon_58},
                                       {"SuperWide_12", AspectRatio::SuperWide_12}});
    return true;
}();

}  // namespace

AspectRatio AspectRatioOf(engine::device::ScreenSize screen) {
    // A zero height would make the ratio infinite or undefined, a negative size meaningless.
    if (screen.width <= 0 || screen.height <= 0) return AspectRatio::none;
    const double ratio = static_cast<double>(screen.width) / static_cast<double>(screen.height);
    if (ratio <= 0.5) return AspectRatio::SuperWide_12;
    if (ratio <= 0.5625) return AspectRatio::fullHD_916;
    if (ratio <= 0.625) return AspectRatio::Amazon_58;
    // 60/79 itself, so that a screen of exactly that shape is a tablet: the decimal
    // 0.7594936708860759 is one step of double precision below it.
    if (ratio <= 60.0 / 79.0) return AspectRatio::iPad_34;
    return AspectRatio::none;
}

AspectRatio App::getAspectRatio() {
    return AspectRatioOf(engine::device::GetScreenSize());
}
