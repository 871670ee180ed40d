#pragma once

namespace QN::ZRB::TK
{

class PrecisionTunerEngine;
class TunerUnit;

// The rig's tuner step on one block of the mono live input, before the chain:
// nothing while the tuner is off; otherwise the basic tuner or, when it is
// bypassed, the precision engine analyses the block, which is then silenced
// when muting.
void processTuner(TunerUnit& tunerUnit, PrecisionTunerEngine& precisionTuner, float* buffer, int frames);

} // namespace QN::ZRB::TK
