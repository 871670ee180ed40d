/*
 * Creates the practice tools' rig parts and connects the two tuners, so that the everyday tuner
 * can pass a block to the precision engine.
 */
#include "tools/ToolRigParts.h"

#include "tools/tuners/ProcessTuner.h"

namespace RigParts
{

void TunerUnitPart::process(float* buffer, int frames)
{
    QN::ZRB::TK::processTuner(unit, precisionTuner, buffer, frames);
}

void addToolRigParts(Set& parts)
{
    // Built first because the tuner unit keeps a reference to its engine; moving the pointer
    // leaves the engine where it is.
    auto precision = std::make_unique<PrecisionTunerPart>();
    parts.tunerUnit = std::make_unique<TunerUnitPart>(precision->engine);
    parts.precisionTuner = std::move(precision);
    parts.toolMetronome = std::make_unique<MetronomeClickPart>();
    parts.studioMetronome = std::make_unique<MetronomeClickPart>();
    parts.songPlayer = std::make_unique<AudioPlayerRigPart>();
    parts.demoPlayer = std::make_unique<AudioPlayerRigPart>();
    parts.validatorPlayer = std::make_unique<AudioPlayerRigPart>();
}

} // namespace RigParts
