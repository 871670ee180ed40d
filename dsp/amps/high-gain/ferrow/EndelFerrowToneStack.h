#pragma once

#include "dsp/blocks/filters/ContinuousSystem.h"

namespace QN::ZRB::FX::VN3
{

// The Ferrow's four-capacitor bass/middle/treble stack loaded by the volume network's resistance
// (ohm), as a continuous system; Contour changes two of its capacitors. Bass and middle are held to
// [0.001, 1], the bass tapered by the power 3.3219281.
ContinuousSystem<4> ferrowToneStack(double bass, double middle, double treble, double load, bool contour);

} // namespace QN::ZRB::FX::VN3
