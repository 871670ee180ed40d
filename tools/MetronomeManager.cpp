/*
 * Passes settings to the click generator if there is one, keeps its own copy, then tells the
 * delegate, which therefore already reads the new value back.
 */
#include "tools/MetronomeManager.h"

namespace QN::ZRB::TK
{

bool MetronomeManager::setSampleFile(const std::string& path)
{
    return mpMetronome && mpMetronome->loadSample(path);
}

void MetronomeManager::setState(unsigned state)
{
    if (mpMetronome)
    {
        // States 0 and 2 both switch the generator off; only the stored state tells them apart.
        mpMetronome->setEnabled(state == 1);
        mpMetronome->setAudible(state == 1);
    }
    metronomeState = state;
    if (delegate) delegate->metronomeStateChanged(state);
}

void MetronomeManager::setTempo(float bpm)
{
    if (mpMetronome) mpMetronome->setTempo(bpm);
    metronomeTempo = bpm;
    if (delegate) delegate->metronomeTempoChanged(bpm);
}

void MetronomeManager::resetFirstBeat()
{
    if (mpMetronome) mpMetronome->resetFirstBeat();
}

bool MetronomeManager::shouldBlink(uint64_t samplePosition) const
{
    if (!(metronomeTempo > 0.0f)) return false;
    // At 120 bpm a beat is 22050 samples, and the light is on for its first 1764, or 40 ms.
    const auto beat = uint64_t(60.0 * 44100.0 / double(metronomeTempo));
    const uint64_t inBeat = beat == 0 ? samplePosition : samplePosition % beat;
    return inBeat < 1764;
}

} // namespace QN::ZRB::TK
