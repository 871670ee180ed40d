/*
 * Runs one block through a single analyser, chosen by the unit's switches, and mutes last so the
 * analyser still hears the signal.
 */
#include "tools/tuners/ProcessTuner.h"

#include "tools/tuners/PrecisionTunerEngine.h"
#include "tools/tuners/TunerUnit.h"

#include <algorithm>

namespace QN::ZRB::TK
{

void processTuner(TunerUnit& tunerUnit, PrecisionTunerEngine& precisionTuner, float* buffer, int frames)
{
    // Returning here also skips the mute, so an inactive tuner passes audio.
    if (!tunerUnit.isActive()) return;
    if (tunerUnit.isBasicTunerBypassed())
        precisionTuner.analyse(buffer, frames);
    else
        tunerUnit.process(buffer, frames);
    if (tunerUnit.isMute()) std::fill(buffer, buffer + frames, 0.0f);
}

} // namespace QN::ZRB::TK
