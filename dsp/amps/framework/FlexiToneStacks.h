#pragma once

#include "dsp/amps/framework/FlexiAmpVN3.h"
#include "dsp/amps/framework/ThreeKnobToneStack.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

// The Flexi tone-stack stages: a passive tone circuit as a continuous
// state-space system rebuilt from the pot positions and discretised by the
// bilinear rule, then a presence (or second tone) section and an output trim.
namespace QN::ZRB::FX::VN3
{

// The life cycle every tone stage shares around a 3-state circuit.
template <typename PresenceSection>
class FlexiToneStackStage : public FlexiAmpVN3::ToneEq
{
public:
    void prepare() override;
    void release() override;
    void setSampleRate(float fs) override;
    void setMaxBlockSize(int frames) override { maxBlockSize = frames; }
    void reset() override;

    bool isReady() const { return ready; }
    float storedBass() const { return bass; }
    float storedMid() const { return mid; }
    float storedTreble() const { return treble; }
    float storedPresence() const { return presence; }
    // How many times the circuit was rebuilt (change detection is observable).
    int circuitBuilds() const { return builds; }

protected:
    FlexiToneStackStage(float b, float m, float t, float p) : bass(b), mid(m), treble(t), presence(p)
    {
        presenceSection.init();
    }

    virtual ContinuousSystem<3> circuitSystem() const = 0;
    virtual void designPresence() = 0;
    void rebuildCircuit();

    bool ready = false;
    float sampleRate = 0.0f;
    int maxBlockSize = 0;
    TK::StateSpaceFilter3d circuit;
    float bass, mid, treble, presence;
    PresenceSection presenceSection{};
    int builds = 0;
};

// The bass/mid/treble stack with a presence peak (or a low peak): members
// differ in constants, tapers, clamps, change detection and output trim.
class ThreeKnobToneEq : public FlexiToneStackStage<TK::BiquadSection>
{
public:
    struct Voicing
    {
        const ThreeKnobToneStackConstants& constants;
        float outputFactor;
        bool factorBeforePresence;
    };

    void process(float* buffer, int frames) override;

protected:
    ThreeKnobToneEq(const Voicing& v, float b, float m, float t, float p)
        : FlexiToneStackStage(b, m, t, p), voicing(v)
    {
    }
    ContinuousSystem<3> circuitSystem() const override;
    // The bass value the circuit sees (a member may taper at compute time).
    virtual double circuitBass() const { return bass; }
    // The presence peak at 2.8 kHz: flat at 0, +10 dB at 1.
    void designPresencePeak();

    const Voicing& voicing;
};

namespace MarlowJCM800
{
class ToneEq final : public ThreeKnobToneEq
{
public:
    ToneEq();
    void setBass(float x) override;
    void setMid(float x) override;
    void setTreble(float x) override;
    void setPresence(float x) override;

private:
    void designPresence() override { designPresencePeak(); }
};
} // namespace MarlowJCM800

namespace PelhamZMT5150
{
// Its setPresence drives a low peak ("Bottom"); every setter ignores an unchanged value.
class ToneEq final : public ThreeKnobToneEq
{
public:
    ToneEq();
    void setBass(float x) override;
    void setMid(float x) override;
    void setTreble(float x) override;
    void setPresence(float x) override;

private:
    double circuitBass() const override;
    void designPresence() override;
};
} // namespace PelhamZMT5150

namespace CalderOrielReverb
{
class ToneEq final : public ThreeKnobToneEq
{
public:
    ToneEq();
    void setBass(float x) override;
    void setMid(float x) override;
    void setTreble(float x) override;
    void setPresence(float x) override;

private:
    void designPresence() override { designPresencePeak(); }
};
} // namespace CalderOrielReverb

namespace CalderVardenReverb65
{
// Every setter ignores a value equal to the stored (tapered) one.
class ToneEq final : public ThreeKnobToneEq
{
public:
    ToneEq();
    void setBass(float x) override;
    void setMid(float x) override;
    void setTreble(float x) override;
    void setPresence(float x) override;

private:
    void designPresence() override { designPresencePeak(); }
};
} // namespace CalderVardenReverb65

namespace CordaAC30
{
// A bass/treble circuit (mid has no effect) and a first-order "Tone" cut.
class ToneEq final : public FlexiToneStackStage<TK::FirstOrderSection>
{
public:
    ToneEq();
    void process(float* buffer, int frames) override;
    void setBass(float x) override;
    void setMid(float) override {}
    void setTreble(float x) override;
    void setPresence(float x) override;

private:
    ContinuousSystem<3> circuitSystem() const override;
    void designPresence() override;
};
} // namespace CordaAC30

} // namespace QN::ZRB::FX::VN3
