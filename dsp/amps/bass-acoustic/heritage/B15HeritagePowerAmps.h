#pragma once

#include "dsp/amps/bass-acoustic/TubePowerAmpDesign.h"

namespace QN::ZRB::FX::VN3
{

// The power amp of the two-channel tube bass combo, one pentode per side on a 500 V supply, in its two
// bias arrangements: fixed bias (-43.5 V on the grids, the cathodes at ground) and cathode bias (no bias
// supply, the cathodes charging through their own RC). The circuits differ in the cathode node's decay.
extern const TubePowerAmpDesign b15HeritageFixedBiasPowerAmp;
extern const TubePowerAmpDesign b15HeritageCathodeBiasPowerAmp;

} // namespace QN::ZRB::FX::VN3
