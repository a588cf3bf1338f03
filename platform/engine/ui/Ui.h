#pragma once
// The UI: screens are object trees whose components draw and take input.
//   Layers     a Canvas with no Canvas above it is a layer filling the 1080 x 1920
//              reference canvas; layers draw in sortOrder, and one shown by its own
//              Camera is neither drawn nor tapped while that camera is off (Canvas.h).
//   Rectangles every object's RectTransform, resolved against its parent (Geometry.h);
//              layout groups and fitters set them from preferred sizes (Layout.h).
//   Drawing    graphics (Image, Label, MeshGraphic, Shadow, GradientFill, or others deriving
//              from Graphic) are drawn depth first in sibling order, later over earlier,
//              turned with their objects; CanvasGroups fade subtrees, RectMasks clip them to a rectangle and
//              AlphaMasks to a picture's shape. Each frame's render step walks the tree into one
//              draw list for the Display's renderer (Frame.h, Display.h).
//   Input      the pointer goes to the topmost graphic that takes taps, through the same
//              walk, then to handlers on it or its ancestors (EventSystem.h,
//              PointerHandlers.h); widgets derive from Selectable.
//   Widgets    Button, Toggle (+ToggleGroup), Slider, Dropdown, InputField, ScrollView.
//              Templates bind their events to methods by name (MethodCall.h).
// Every component registers itself by its class name, with its fields, for templates.
#include "engine/ui/AlphaMask.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Display.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/GradientFill.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
