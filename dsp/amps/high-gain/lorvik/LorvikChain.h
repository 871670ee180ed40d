#pragma once

#include "dsp/amps/framework/BlockGain.h"
#include "dsp/amps/high-gain/lorvik/LorvikTriodeStages.h"
#include "dsp/blocks/filters/FilterSection.h"

#include <array>
#include <cstdint>
#include <span>

namespace QN::ZRB::FX::VN3
{

// What a step of a Lorvik signal path waits for: it runs only while every flag it names is set. The heads
// raise the flags of their channel, mode and switches for each block.
namespace LorvikWhen
{
inline constexpr uint32_t always = 0;
inline constexpr uint32_t firstVoicing = 1u << 0;  // Rhythm 1 of the IV, the III's plain rhythm path
inline constexpr uint32_t secondVoicing = 1u << 1; // Rhythm 2 of the IV, the III's "Rhythm" path
inline constexpr uint32_t lead = 1u << 2;
inline constexpr uint32_t leadBright = 1u << 3;
inline constexpr uint32_t midGainOff = 1u << 4;
inline constexpr uint32_t rhythmShelf = 1u << 5; // the III's "Rhythm" in its lead path
inline constexpr uint32_t deep = 1u << 6;
inline constexpr uint32_t headIII = 1u << 7;
inline constexpr uint32_t headIV = 1u << 8;
inline constexpr uint32_t bassShift = 1u << 9;
inline constexpr uint32_t powerAmpMode1 = 1u << 10;
inline constexpr uint32_t powerAmpMode0 = 1u << 11;
inline constexpr uint32_t pentodesOff = 1u << 12;
inline constexpr uint32_t rhythm = 1u << 13; // either rhythm voicing
} // namespace LorvikWhen

// One step of a path: a filter section of its own, a fixed gain, a triode stage, or a hook the head
// runs itself (a tone network, a reverb send, a control-dependent gain or filter).
struct LorvikStep
{
    enum class Op : uint8_t
    {
        lowShelf,        // dB, Hz, slope
        highShelf,       // dB, Hz, slope
        peak,            // dB, Hz, Q
        highpass,        // Hz, Q
        lowpass,         // Hz, Q
        onePoleHighpass, // Hz
        gain,            // dB
        stage,           // gain dB, bias, level dB of stage `index`
        hook,            // the head's hook `index`
    };
    Op op;
    float a = 0.0f, b = 0.0f, c = 0.0f;
    float factorDb = 0.0f; // a filter's linear factor, in dB
    int index = 0;
    uint32_t when = LorvikWhen::always;
    bool prewarped = false;
};

namespace LorvikSteps
{
constexpr LorvikStep lowShelf(float dB, float hz, float slope, float factorDb = 0.0f)
{
    return {.op = LorvikStep::Op::lowShelf, .a = dB, .b = hz, .c = slope, .factorDb = factorDb};
}
constexpr LorvikStep highShelf(float dB, float hz, float slope, float factorDb = 0.0f)
{
    return {.op = LorvikStep::Op::highShelf, .a = dB, .b = hz, .c = slope, .factorDb = factorDb};
}
constexpr LorvikStep peak(float dB, float hz, float q, float factorDb = 0.0f)
{
    return {.op = LorvikStep::Op::peak, .a = dB, .b = hz, .c = q, .factorDb = factorDb};
}
constexpr LorvikStep highpass(float hz, float q) { return {.op = LorvikStep::Op::highpass, .b = hz, .c = q}; }
constexpr LorvikStep lowpass(float hz, float q) { return {.op = LorvikStep::Op::lowpass, .b = hz, .c = q}; }
// The first-order 15 Hz high-pass between the stages.
constexpr LorvikStep highpass15() { return {.op = LorvikStep::Op::onePoleHighpass, .b = 15.0f}; }
constexpr LorvikStep gain(float dB) { return {.op = LorvikStep::Op::gain, .a = dB}; }
constexpr LorvikStep stage(const LorvikStage& s)
{
    return {.op = LorvikStep::Op::stage, .a = s.gainDb, .b = s.bias, .c = s.levelDb, .index = s.stage};
}
constexpr LorvikStep hook(int id) { return {.op = LorvikStep::Op::hook, .index = id}; }
constexpr LorvikStep when(uint32_t flags, LorvikStep s)
{
    s.when = flags;
    return s;
}
constexpr LorvikStep prewarped(LorvikStep s)
{
    s.prewarped = true;
    return s;
}
} // namespace LorvikSteps

// A path of steps run in order on a block, in place; each filter step has its own section and state.
class LorvikChain
{
public:
    static constexpr int mostSteps = 48;

    explicit LorvikChain(std::span<const LorvikStep> steps);

    // Designs every filter step at fs; the states stay.
    void design(float fs);
    void clear();
    // Clears the states of the filter steps that wait for `flag`.
    void clearWhen(uint32_t flag);

    // The context of one run: the block's flags, the triode stages, the preamp oversampling flag and the
    // 4n-sample work buffer; hook(id, samples, n) runs the head's hooks.
    struct Run
    {
        uint32_t flags;
        LorvikTriodeStages& stages;
        bool oversampled;
        float* fast;
    };

    template <typename Hook> void process(float* samples, int n, const Run& run, Hook&& hook)
    {
        for (size_t i = 0; i < path.size(); ++i)
        {
            const LorvikStep& s = path[i];
            if ((run.flags & s.when) != s.when) continue;
            switch (s.op)
            {
            case LorvikStep::Op::gain:
                applyBlockGain(samples, n, inGain[i]);
                break;
            case LorvikStep::Op::stage:
                run.stages.run(s.index, s.b, inGain[i], outGain[i], samples, n, run.oversampled, run.fast);
                break;
            case LorvikStep::Op::hook:
                hook(s.index, samples, n);
                break;
            default:
                sections[i].process(samples, samples, n);
            }
        }
    }

    const TK::BiquadSection& section(int step) const { return sections[size_t(step)]; }

private:
    std::span<const LorvikStep> path;
    std::array<TK::BiquadSection, mostSteps> sections{};
    std::array<float, mostSteps> inGain{}, outGain{};
};

} // namespace QN::ZRB::FX::VN3
