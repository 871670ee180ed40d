#pragma once

#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/rate/Halfband.h"

namespace QN::ZRB::FX::VN3
{

// A six-knob American head ("Drive", "Volume", "Presence", "Treble", "Mid", "Bass"): fixed input
// filters, a Drive network and gain stage into one table waveshaper (4x oversampled with the
// oversampling setting), the Volume/Presence network, fixed shaping, the six-state tone stack and an
// output high-pass; the output stage is a symmetric clipper at +-2.
class CalderQW500Kernel : public AmpKernelFrame<CalderQW500Kernel>
{
public:
    // The oversampling setting reaches the waveshaper only, and acts only on a change.
    static constexpr AmpContract contract{.oversampling = OversamplingRoute::preampOnly,
                                          .preampClearsOnlyWhenSwitchedOn = true};
    static constexpr TK::KernelCapabilities capabilities = contract.capabilities();

    CalderQW500Kernel();

    // The output stage: each sample clipped to +-2.
    static void processPowerAmp(float* samples, int n);

    // Each returns at once when the value is unchanged and redesigns only what depends on it.
    void setDrive(float x);
    void setVolume(float x);
    void setPresence(float x);
    void setTreble(float x);
    void setMid(float x);
    void setBass(float x);

    // The continuous tone stack for the raw knob values.
    static void writeToneStack(TK::StateSpaceFilter6d& stack, double bass, double mid, double treble);

    // How many section designs and tone-stack builds have run (each knob redesigns only its own).
    int driveDesigns() const { return driveDesignCount; }
    int volumeDesigns() const { return volumeDesignCount; }
    int toneStackBuilds() const { return toneBuildCount; }
    const TK::FourthOrderSection& volumeNetwork() const { return s6; }
    float waveshaper(float x) const { return shaper.lookup(x); }

private:
    friend AmpKernelFrame;

    void buildTables();
    void freeTables();
    // Every section at the rate, then every state cleared.
    void designStages();
    void clearPreampOversampling();
    void clearState();
    void processPreamp(const float* in, float* out, int n);

    void designDrive();
    void designVolume();
    void designToneStack();

    float drive = 0.0f, volume = 0.5f, presence = 0.5f, bass = 0.5f, mid = 0.5f, treble = 0.5f;
    TK::BiquadSection s1{}, s2{}, s4{}, s7{};
    TK::ThirdOrderSection s3{};
    TK::FirstOrderSection s5{}, s8{}, s9{};
    TK::FourthOrderSection s6{};
    TK::TransferCurveTable shaper;
    TK::StateSpaceFilter6d toneStack;
    TK::HalfbandState up{}, down{};
    int driveDesignCount = 0, volumeDesignCount = 0, toneBuildCount = 0;
};

} // namespace QN::ZRB::FX::VN3
