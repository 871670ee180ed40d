#pragma once

#include "dsp/blocks/filters/StateSpaceFilter.h"

namespace QN::ZRB::FX::VN3
{

// The XJ 30's gain-and-volume network after its preamp curve, at a Volume of 1e-5..1: its midband gain
// runs from about +37 dB at full volume to practically silence at the lowest, and the treble falls at
// middle settings. Writes the continuous system into the (allocated) filter and discretises it at fs;
// the state is kept.
void designXJTripleAC30VolumeNetwork(TK::StateSpaceFilter3d& network, float volume, float fs);

} // namespace QN::ZRB::FX::VN3
