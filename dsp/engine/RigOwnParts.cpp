#include "dsp/engine/RigOwnParts.h"

#include "dsp/engine/tuners/ProcessTuner.h"

namespace RigParts
{

void TunerUnitPart::process(float* buffer, int frames)
{
    QN::ZRB::TK::processTuner(unit, precisionTuner, buffer, frames);
}

// Analysis of 16384 points with an overlap of 2, a decision every 2 analyses,
// no smoothing and a -100 dB floor.
FeedbackKillerPart::FeedbackKillerPart()
{
    killer.configure(16384, 2, 2, 0.0f, -100.0f);
}

void addRigOwnParts(Set& parts)
{
    auto precision = std::make_unique<PrecisionTunerPart>();
    parts.tunerUnit = std::make_unique<TunerUnitPart>(precision->engine);
    parts.precisionTuner = std::move(precision);
    parts.toolMetronome = std::make_unique<MetronomeClickPart>();
    parts.studioMetronome = std::make_unique<MetronomeClickPart>();
    parts.songPlayer = std::make_unique<AudioPlayerRigPart>();
    parts.demoPlayer = std::make_unique<AudioPlayerRigPart>();
    parts.validatorPlayer = std::make_unique<AudioPlayerRigPart>();
    parts.makeFeedbackKiller = [] { return std::make_unique<FeedbackKillerPart>(); };
}

} // namespace RigParts
