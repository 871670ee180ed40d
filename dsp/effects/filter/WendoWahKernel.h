#pragma once

#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/effects/common/EffectKernel.h"
#include "dsp/effects/filter/WahResonance.h"

#include <array>

// A wah with voicing switches. Its resonance is a biquad precomputed in double precision at 128 pedal
// positions from one of two tables (the voice table only in the driven mode); the inductor switch
// lowers each position's frequency by 25 Hz (heel) to 90 Hz (toe). The driven mode adds an input drive
// of 0 to 10 dB, a lower Q at high drive, bass and treble shelves and drive shelves. A high shelf that
// follows the pedal, a rumble filter and -36 dB complete the chain; a moved pedal sweeps across the
// next block.
struct WendoWahKernel : EffectKernel
{
    static constexpr float inductorShiftLow = 25.0f;
    static constexpr float inductorShiftHigh = 90.0f;

    struct CoefficientSet
    {
        double b[3];
        double a[2];
    };

    // Clears every filter state.
    void reset();
    void setSampleRate(float hz);
    void process(const float* in, float* out, int n);

    void setPedal(float x) { pedal = x; }
    void setVoice(float on);
    // 0 to 1: the driven mode's input gain 1 + 2.1622777 x^1.5 (0 to 10 dB).
    void setDrive(float x);
    void setInductor(float on);
    void setMode(float on);

    float inputGainDb() const { return driveGainDb; }
    // The resonance row i plays now: frequency after the inductor's shift, Q after the drive's.
    WahResonance playedResonance(int row) const;
    const QN::ZRB::TK::BiquadSection& wah() const { return wahFilter; }
    const QN::ZRB::TK::BiquadSection& highDriveShelf() const { return driveShelf; }
    const QN::ZRB::TK::BiquadSection& lowDriveShelf() const { return driveLowShelf; }

private:
    void buildTable();
    // The wah's coefficients at a pedal position, picked from the table.
    void pickWah(float position);
    // The high shelf that follows the pedal; designed only when the position it plays at changes.
    void designPedalShelf(float position);
    void designTrebleShelf(float position);
    void voicingShelves(float position);
    void driveShelves();
    // The mode's shelves in the order they play, into `into`; returns how many.
    int modeShelves(QN::ZRB::TK::BiquadSection** into);
    // The sections given (at most eight), then the output level: in place.
    void runBiquads(float* samples, int n, QN::ZRB::TK::BiquadSection* const* sections, int count);
    bool driven() const { return mode != 0; }

    float previousPedal = 0.5f;
    float pedal = 0.5f;
    float driveGainDb = 1.0f;
    float drive = 1.0f;
    bool inductor = false;
    bool voice = false;
    int32_t mode = 0;
    QN::ZRB::TK::BiquadSection wahFilter;
    QN::ZRB::TK::FirstOrderSection inputFilter;
    QN::ZRB::TK::BiquadSection pedalShelf;
    QN::ZRB::TK::BiquadSection rumbleFilter;
    QN::ZRB::TK::BiquadSection bassShelf;
    QN::ZRB::TK::BiquadSection trebleShelf;
    QN::ZRB::TK::BiquadSection driveShelf;
    QN::ZRB::TK::BiquadSection driveLowShelf;
    std::array<CoefficientSet, wahPositions> wahTable{};
};
