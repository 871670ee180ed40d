#pragma once

#include "dsp/amps/framework/FlexiAmpVN3.h"
#include "dsp/amps/framework/ThreeKnobToneStack.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"

#include <algorithm>

// The Flexi tone-stack stages: a passive tone circuit as a continuous
// state-space system rebuilt from the pot positions and discretised by the
// bilinear rule, then a presence (or second tone) section and an output trim.
namespace QN::ZRB::FX::VN3
{

// Stands in for the presence section of a stage that has none.
struct NoPresenceSection
{
    void init() {}
    void clearState() {}
};

// The life cycle every tone stage shares around its circuit of States states.
template <typename PresenceSection, int States = 3>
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

    virtual ContinuousSystem<States> circuitSystem() const = 0;
    virtual void designPresence() = 0;
    void rebuildCircuit();

    bool ready = false;
    float sampleRate = 0.0f;
    int maxBlockSize = 0;
    TK::LinearStateSpaceFilter<States, double> circuit;
    float bass, mid, treble, presence;
    PresenceSection presenceSection{};
    int builds = 0;
};

// The bass/mid/treble stack with a presence peak (or a low peak): members
// differ only in their numbers, so one class serves them all.
class ThreeKnobToneEq : public FlexiToneStackStage<TK::BiquadSection>
{
public:
    enum class BassLaw
    {
        logClamped,       // x^3.321928, clamped to [0.001, 1]
        taperWhenBuilt,   // stored raw; x^3.3219281 in double when the circuit is built
        clampThenSquare,  // x clamped to [0.001, 1], then squared
        squareThenClamp,  // x squared, then clamped to [0.001, 1]
    };
    enum class Peak
    {
        presence2800,  // flat at 0, +10 dB at 2.8 kHz at 1
        low110,        // +9 dB per unit at 110 Hz, Q 1.6
    };
    struct Voicing
    {
        const ThreeKnobToneStackConstants& constants;
        float outputFactor;
        bool factorBeforePresence;
        BassLaw bassLaw;
        float midMax, trebleMax;  // upper clamps (1: the value as it comes)
        bool ignoresUnchanged;    // setters return at once on the stored value
        Peak peak;
        float bass, mid, treble, presence;  // construction defaults, already tapered
    };

    explicit ThreeKnobToneEq(const Voicing& v);
    void process(float* buffer, int frames) override;
    void setBass(float x) override;
    void setMid(float x) override { store(mid, voicing.midMax < 1.0f ? std::clamp(x, 0.0f, voicing.midMax) : x); }
    void setTreble(float x) override
    {
        store(treble, voicing.trebleMax < 1.0f ? std::clamp(x, 0.0f, voicing.trebleMax) : x);
    }
    void setPresence(float x) override;

private:
    ContinuousSystem<3> circuitSystem() const override;
    void designPresence() override;
    void store(float& field, float value);

    const Voicing& voicing;
};

// A stage with the numbers of one amp.
template <const ThreeKnobToneEq::Voicing& V>
class ThreeKnobToneEqOf final : public ThreeKnobToneEq
{
public:
    ThreeKnobToneEqOf() : ThreeKnobToneEq(V) {}
};

namespace ThreeKnobVoicings
{
extern const ThreeKnobToneEq::Voicing marlowJCM800;
extern const ThreeKnobToneEq::Voicing pelhamZMT5150;
extern const ThreeKnobToneEq::Voicing calderOrielReverb;
extern const ThreeKnobToneEq::Voicing calderVardenReverb65;
} // namespace ThreeKnobVoicings

namespace MarlowJCM800
{
using ToneEq = ThreeKnobToneEqOf<ThreeKnobVoicings::marlowJCM800>;
}
namespace PelhamZMT5150
{
// Its fourth knob drives a low peak ("Bottom").
using ToneEq = ThreeKnobToneEqOf<ThreeKnobVoicings::pelhamZMT5150>;
}
namespace CalderOrielReverb
{
using ToneEq = ThreeKnobToneEqOf<ThreeKnobVoicings::calderOrielReverb>;
}
namespace CalderVardenReverb65
{
using ToneEq = ThreeKnobToneEqOf<ThreeKnobVoicings::calderVardenReverb65>;
}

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
