#pragma once
// Small widgets that screen templates carry to fit the layout to the device and to add
// simple behaviour without code in the screens. Each acts on its own object with the
// settings its template gives it, registered by its class name:
//   SafeAreaPadding                       a panel kept inside the screen's safe area
//   AspectRatioHide, AspectRatioSelector,
//   RectTransformUtil                     layout variants by screen class (AspectRatio)
//   AutofocusScroll                       a list scrolled to a named item
//   ScrollParallax, Parallax              followers of a scroll view or of another object
//   Autodestroy                           its object destroyed some seconds after it shows
//   Hyperlink                             a tap that opens a legal page
//   IconsResources (StoreIcon)            a table of item icons, behind Runner::getSprite
//   IdLabel                               the signed-in player's id in a label
//   UtilFaceCamera                        kept for templates; nothing to do in a flat UI
//   WidgetSlot                            a built-in widget template placed on the spot
#include "game/core/widgets/AspectRatioLayout.h"
#include "game/core/widgets/Autodestroy.h"
#include "game/core/widgets/AutofocusScroll.h"
#include "game/core/widgets/Hyperlink.h"
#include "game/core/widgets/IconsResources.h"
#include "game/core/widgets/IdLabel.h"
#include "game/core/widgets/Parallax.h"
#include "game/core/widgets/SafeAreaPadding.h"
#include "game/core/widgets/StoreIcon.h"
#include "game/core/widgets/UtilFaceCamera.h"
#include "game/core/widgets/WidgetSlot.h"
