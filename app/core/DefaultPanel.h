#pragma once

#include "app/core/ModelFace.h"
#include "dsp/engine/ModelRow.h"

// The panel of a model that has no layout of its own, derived from its catalogue row: every parameter
// that reaches the sound (not a placeholder, not the cabinet link) gets one control, a switch a toggle,
// a choice shown by name a selector and any other a knob. The knobs and selectors fill a near-square
// grid in declaration order over the upper part; the toggles stand in a row along the bottom, the bypass
// last, under the player's foot.
Panel defaultPanel(const Models::ModelRow& row, std::string image);
