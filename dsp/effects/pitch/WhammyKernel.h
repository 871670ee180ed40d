#pragma once

#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/effects/pitch/PitchEngineKernel.h"

// A pedal-controlled pitch bender and harmoniser on the engine's single shifted voice (type 2): the pedal
// moves the shift between two interval values. Bend mode plays the shifted voice alone, harmony mode
// adds the dry signal. Whichever of a bend or a harmony choice came last decides the mode; the mode
// switch plays the last choice of its mode again, so the switch and the two choices give one sound in
// whatever order they arrive as long as the switch comes last. At a shift of exactly 0 the kernel crossfades
// to the dry signal over one block and stays dry until the shift leaves 0, then crossfades back.
struct WhammyKernel : PitchEngineKernel
{
    enum State
    {
        active = 0,
        fadingOut = 1,
        dry = 2,
        fadingIn = 3,
    };

    bool harmony = false;
    float pedal = 0.001f;
    float from = 0.0f, to = 0.0f;
    int bendChoice = -1, harmonyChoice = -1; // the last valid choice of each mode; -1: none yet
    int state = dry;
    float shift = 0.0f;
    QN::ZRB::TK::SampleBuffer dryCopy;

    explicit WhammyKernel(const Numbers& = {}) : PitchEngineKernel({.type = PitchEngine::singleVoice}) {}

    // Lowers the shared tracker's lowest frequency to 70 Hz (for every pitch effect from then on) and
    // clears the engine's formant shift.
    void setEngine(PitchEngine* shared);
    void release();
    void setMaxBlockSize(int32_t frames);
    // n must not exceed the block size; in may equal out.
    void process(const float* in, float* out, int n);
    void setPedal(float x);
    // Bend 0..4: +12, +24, -2, -12, -24 semitones at the toe, 0 at the heel.
    void setBend(float value);
    // Harmony 0..10: the two intervals of the pedal's ends.
    void setHarm(float value);
    // The mode switch: harmony when on, else bend, at that mode's last choice.
    void setMode(float harmonyOn);

private:
    void updateShift();
    void shiftVoice();
    void crossfade(float* out, const float* toward, bool towardDry, int n) const;
};
