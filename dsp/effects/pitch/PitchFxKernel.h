#pragma once

#include "dsp/blocks/filters/TableIndex.h"
#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/effects/pitch/PitchEngineKernel.h"

#include <cmath>

// The kernel of pitch correction (engine type 1) and of the single shifted voice (type 2): it forwards
// its knobs to the shared engine. Setters take the engine value; whole numbers are truncated.
struct PitchFxKernel : PitchEngineKernel
{
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities{.publishedMeter = true,
                                                                  .pitchEngine = true};

    using PitchEngineKernel::PitchEngineKernel;

    // 0 soft, 1 medium, 2 hard: a glide of 750, 300 or 1 ms at full strength; other values change nothing.
    void setMode(float value);
    // 0..8: chromatic, major, minor, Dorian, Phrygian, Lydian, Mixolydian, Locrian, none.
    void setScale(float value);
    // 0..11; any other key is C.
    void setKey(float value);
    // X 0..1: the formant shift -12..+12 semitones, 0 at 0.5.
    void setX(float x) { engine->setMorphShift(24.0f * QN::ZRB::TK::clampOrLow(x, 0.0f, 1.0f) - 12.0f); }
    // Y: the shift in whole semitones, -12..+12.
    void setY(float y) { engine->setMorphOffset(std::trunc(QN::ZRB::TK::clampOrLow(y, -12.0f, 12.0f))); }
    float runtimeValue() const { return engine->correctionMeter(); }

    // The engine's scale of each scale choice.
    static constexpr int scales[] = {NoteQuantizer::chromatic, 0, 5, 1, 2, 3, 4, 6, NoteQuantizer::noScale};
    // Sets the engine's scale of choice 0..8; other values change nothing.
    static void applyScaleChoice(PitchEngine& engine, float value);
};
