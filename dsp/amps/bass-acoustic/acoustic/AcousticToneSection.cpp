/*
 * Shapes the signal with four biquads, three for the tone stack and one for presence, which
 * processTone leaves out. Each knob setter stores its value and redesigns at once, while
 * setSampleRate redesigns everything from the stored knobs. Knobs set before the rate is known are
 * thus kept and take effect with it.
 */
#include "dsp/amps/bass-acoustic/acoustic/AcousticToneSection.h"

#include "dsp/blocks/filters/FilterDesigners.h"

#include <initializer_list>

namespace QN::ZRB::FX::VN3
{

namespace
{
// Shared by the bass, treble and presence shelves; the mid peak has a Q of its own.
constexpr float shelfSlope = 0.35f;
}

void AcousticToneSection::setSampleRate(float fs)
{
    sampleRate = fs;
    designPresence();
    designToneStack();
}

void AcousticToneSection::setPresence(float x)
{
    presence = x;
    designPresence();
}

void AcousticToneSection::setBass(float x)
{
    bass = x;
    designToneStack();
}

void AcousticToneSection::setMid(float x)
{
    mid = x;
    designToneStack();
}

void AcousticToneSection::setTreble(float x)
{
    treble = x;
    designToneStack();
}

void AcousticToneSection::clear()
{
    for (TK::BiquadSection* f : {&presenceFilter, &bassFilter, &midFilter, &trebleFilter})
        f->clearState();
}

void AcousticToneSection::processTone(float* samples, int n)
{
    bassFilter.process(samples, samples, n);
    midFilter.process(samples, samples, n);
    trebleFilter.process(samples, samples, n);
}

void AcousticToneSection::designPresence()
{
    if (sampleRate <= 0.0f) return;
    // The knob is flat at its centre: 0.5 gives 0 dB, while 0 and 1 give -9 and +9 dB.
    TK::designBiquadHighShelf(presenceFilter.b, presenceFilter.a, 1.0f, 18.0f * presence - 9.0f, 8000.0f, shelfSlope,
                              sampleRate);
}

void AcousticToneSection::designToneStack()
{
    if (sampleRate <= 0.0f) return;
    TK::designBiquadLowShelf(bassFilter.b, bassFilter.a, 1.0f, 18.0f * bass - 9.0f, 300.0f, shelfSlope, sampleRate);
    // The mid range is narrower, 6 dB either way: 0.25 gives -3 dB.
    TK::designBiquadPeak(midFilter.b, midFilter.a, 1.0f, 12.0f * mid - 6.0f, 1100.0f, 0.5f, sampleRate);
    TK::designBiquadHighShelf(trebleFilter.b, trebleFilter.a, 1.0f, 18.0f * treble - 9.0f, 4000.0f, shelfSlope,
                              sampleRate);
}

} // namespace QN::ZRB::FX::VN3
