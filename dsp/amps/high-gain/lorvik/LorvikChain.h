#pragma once

#include "dsp/amps/framework/BlockGain.h"
#include "dsp/amps/high-gain/lorvik/LorvikSectionSeries.h"
#include "dsp/amps/high-gain/lorvik/LorvikTriodeStages.h"
#include "dsp/blocks/filters/FilterSection.h"

#include <array>
#include <cstdint>
#include <initializer_list>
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

// One step of a path: a filter section of its own, a fixed gain, a triode stage, a hook the head runs
// itself (a tone network, a reverb send, a control-dependent gain or filter), or a section the head
// designs and keeps (a control-dependent filter), which runs in the pass of the filters beside it.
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
        held,            // the head's section `index`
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
constexpr LorvikStep held(int id)
{
    return {.op = LorvikStep::Op::held, .index = id};
}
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
    static constexpr int mostSteps = 52;

    explicit LorvikChain(std::span<const LorvikStep> steps);
    // Its series hold the addresses of its sections.
    LorvikChain(const LorvikChain&) = delete;
    LorvikChain& operator=(const LorvikChain&) = delete;

    // Designs every filter step at fs; the states stay.
    void design(float fs);
    void clear();
    // Clears the states of the filter steps that wait for `flag`.
    void clearWhen(uint32_t flag);

    // The context of one run: the block's flags, the triode stages, the preamp oversampling flag and
    // the head's sections by id (null for one that does not run now); hook(id, samples, n) runs the
    // head's hooks.
    struct Run
    {
        uint32_t flags;
        LorvikTriodeStages& stages;
        bool oversampled;
        TK::BiquadSection* const* held;
    };

    // Consecutive filter steps run together as one series. A fixed gain next to a filter or a stage of the
    // same condition is part of that filter's design or that stage's gains.
    template <typename Hook> void process(float* samples, int n, const Run& run, Hook&& hook)
    {
        std::array<TK::BiquadSection*, mostSteps> pending;
        int count = 0;
        ++blocks;
        for (size_t i = 0; i < path.size(); ++i)
        {
            const LorvikStep& s = path[i];
            if (!active(i, run.flags)) continue;
            if (isFilter(s) || s.op == LorvikStep::Op::held)
            {
                TK::BiquadSection* section = isFilter(s) ? &sections[i] : run.held[s.index];
                if (section) pending[size_t(count++)] = section;
                continue;
            }
            flush(i, pending.data(), count, samples, n);
            count = 0;
            if (s.op == LorvikStep::Op::stage)
                runStage(s, i, samples, n, run);
            else if (s.op == LorvikStep::Op::gain)
                applyBlockGain(samples, n, inGain[i]);
            else
                hook(s.index, samples, n);
        }
        flush(path.size(), pending.data(), count, samples, n);
    }

    static bool isFilter(const LorvikStep& s) { return s.op < LorvikStep::Op::gain; }
    // The sections in order over samples[0..n), up to six in one pass (the heads' own sections too).
    static void runSections(TK::BiquadSection* const* sections, int count, float* samples, int n);
    static void runSections(std::initializer_list<TK::BiquadSection*> sections, float* samples, int n)
    {
        runSections(sections.begin(), int(sections.size()), samples, n);
    }

private:
    bool active(size_t i, uint32_t flags) const
    {
        return (flags & path[i].when) == path[i].when && !folded[i];
    }
    // Stage step i on samples[0..n).
    void runStage(const LorvikStep& s, size_t i, float* samples, int n, const Run& run);
    // Folds gain step i into the neighbouring step j, when j is a filter or a stage of the same condition.
    bool foldGain(size_t i, size_t j);

    // The sections pending before step `at` (path.size() for the end) as series, in as few as they need.
    void flush(size_t at, TK::BiquadSection* const* pending, int count, float* samples, int n);
    // The series kept for the sections that run before step `at`, part `part`; -1 when every one runs
    // elsewhere in this block.
    int seriesFor(size_t at, int part);
    static constexpr int mostSeries = 6;
    void settleSeries();

    std::span<const LorvikStep> path;
    std::array<TK::BiquadSection, mostSteps> sections{};
    std::array<float, mostSteps> inGain{}, outGain{};
    // A gain step taken into a neighbouring filter's design, and the factor each filter takes.
    std::array<bool, mostSteps> folded{};
    std::array<float, mostSteps> foldedGain{};
    // The series, each with the place it runs at (-1 for one not taken yet) and the last block it ran in.
    std::array<LorvikSectionSeries, mostSeries> series{};
    std::array<int, mostSeries> seriesAt{-1, -1, -1, -1, -1, -1};
    std::array<uint32_t, mostSeries> usedIn{};
    uint32_t blocks = 0;
};

} // namespace QN::ZRB::FX::VN3
