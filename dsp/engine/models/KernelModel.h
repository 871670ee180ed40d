#pragma once

#include "dsp/blocks/filters/InputLimit.h"
#include "dsp/blocks/units/KernelCapabilities.h"
#include "dsp/effects/pitch/PitchEngine.h"
#include "dsp/engine/ModelBase.h"
#include "dsp/engine/NoteDivision.h"

#include <cmath>
#include <concepts>
#include <memory>
#include <span>
#include <string_view>

namespace Models
{

// The methods behind each kernel capability, and the record of those a kernel has, to hold against
// the record it declares.
using QN::ZRB::TK::KernelCapabilities;
using QN::ZRB::TK::TempoSyncForm;

template <typename K>
concept HasLowPowerMode = requires(K& k)
{
    k.setLowPowerMode(true);
};
template <typename K>
concept HasOversampling = requires(K& k)
{
    k.setOversampling(true);
};
template <typename K>
concept HasFullCircuitModel = requires(K& k)
{
    k.setFullCircuitModel(true);
};
template <typename K>
concept HasTempoSyncByDivision = requires(K& k)
{
    k.setTempoSync(0, 0, 120.0f);
};
template <typename K>
concept HasTempoSyncByNote = requires(K& k)
{
    k.setTempoSync(0, 120.0f);
};
template <typename K>
concept HasPublishedMeter = requires(const K& k)
{
    k.runtimeValue();
};
template <typename K>
concept HasPrepareKnob = requires(K& k, void (K::*set)(float))
{
    k.prepareKnob(set, 0.0f);
};
template <typename K>
concept HasChannelCounts = requires(K& k)
{
    k.prepare(1, 1);
};
template <typename K>
concept HasChannelLists = requires(K& k, const float* const* in, float* const* out)
{
    k.process(in, out, 1);
};
template <typename K>
concept HasPitchEngine = requires(K& k, PitchEngine* engine)
{
    k.setEngine(engine);
};

// The record a kernel declares, none where it declares nothing.
template <typename K> constexpr KernelCapabilities declaredCapabilities()
{
    if constexpr (requires { K::capabilities; })
        return K::capabilities;
    else
        return {};
}

// The record of the methods the kernel has. Writing two outputs has no method of its own: it is
// taken as declared.
template <typename K> constexpr KernelCapabilities foundCapabilities()
{
    return {.lowPowerMode = HasLowPowerMode<K>,
            .oversampling = HasOversampling<K>,
            .fullCircuitModel = HasFullCircuitModel<K>,
            .tempoSync = HasTempoSyncByDivision<K> ? TempoSyncForm::divisionAndType
                         : HasTempoSyncByNote<K>   ? TempoSyncForm::noteNumber
                                                   : TempoSyncForm::none,
            .publishedMeter = HasPublishedMeter<K>,
            .preparesKnobs = HasPrepareKnob<K>,
            .channelCounts = HasChannelCounts<K>,
            .channelLists = HasChannelLists<K>,
            .pitchEngine = HasPitchEngine<K>,
            .twoOutputs = declaredCapabilities<K>().twoOutputs};
}

// How a model hands a parameter's engine value v to the kernel input it drives.
enum class Applied
{
    value,          // v as it is
    flag,           // 1 when v != 0, else 0
    flagWhenOne,    // 1 when v == 1, else 0
    flagUnlessOne,  // 1 when v != 1, else 0
    flagWhenZero,   // 1 when v == 0, else 0
    truncated,      // v truncated toward zero
    tripledRounded, // 3 v rounded to the nearest whole number, halves away from zero
    quadrupledRounded, // 4 v rounded the same way
    flagThenTempo,  // as flag, then the model passes the synced note and tempo again
};

inline float appliedValue(Applied applied, float v)
{
    switch (applied)
    {
    case Applied::flag:
    case Applied::flagThenTempo:
        return v != 0.0f ? 1.0f : 0.0f;
    case Applied::flagWhenOne:
        return v == 1.0f ? 1.0f : 0.0f;
    case Applied::flagUnlessOne:
        return v != 1.0f ? 1.0f : 0.0f;
    case Applied::flagWhenZero:
        return v == 0.0f ? 1.0f : 0.0f;
    case Applied::truncated:
        return std::trunc(v);
    case Applied::tripledRounded:
        return std::round(3.0f * v);
    case Applied::quadrupledRounded:
        return std::round(4.0f * v);
    case Applied::value:
        break;
    }
    return v;
}

// One entry of a knob map: the parameter id, the kernel input it drives and
// how the engine value is converted on the way.
template <typename Kernel> struct KnobOf
{
    int id;
    void (Kernel::*set)(float);
    Applied applied = Applied::value;
};

// The numbers a kernel is built with: its own Numbers record where it has one.
template <typename Kernel> struct NumbersOf
{
    struct None
    {
    };
    using Type = None;
};
template <typename Kernel>
requires requires
{
    typename Kernel::Numbers;
}
struct NumbersOf<Kernel>
{
    using Type = typename Kernel::Numbers;
};

// How a model is made: its kernel's numbers, its knob map, whether the
// rig's oversampling setting reaches a kernel that has an oversampling input,
// and the knobs that select a mode when they are set: each puts its switch
// (whileId) at the position (whilePosition) of the mode it belongs to, so the
// stored switch always names the mode that sounds.
template <typename Kernel> struct KernelRecipe
{
    typename NumbersOf<Kernel>::Type numbers{};
    std::span<const KnobOf<Kernel>> knobs{};
    bool followsOversampling = true;
    std::span<const KnobCondition> selects{};
};

// The model of a catalogue row that drives one kernel: it declares the row's
// parameters, forwards the life cycle to the kernel (and the inputs the kernel
// declares in its capabilities: low-power reverb, oversampling, full circuit model,
// tempo sync, a published meter) and applies each knob through the knob map, on the main
// thread first where the kernel prepares knob values; ids outside the map
// reach nothing. A knob's kernel input gets the engine value held to the knob's range, whatever value
// reaches the model. A kernel that runs on the pitch engine gets the rig's engine
// and its slot; a model made outside a rig brings an engine of its own and
// takes its slot 0.
template <typename Kernel> class KernelModel final : public ModelBase
{
public:
    KernelModel(const ModelRow& row, const KernelRecipe<Kernel>& recipe)
        : ModelBase(&row), row(row), recipe(recipe)
    {
    }

    std::string_view name() const override { return row.typeName; }
    // The kernel's capabilities, oversampling only where the recipe lets the rig's setting reach it.
    KernelCapabilities capabilities() const override
    {
        KernelCapabilities followed = caps;
        followed.oversampling = caps.oversampling && recipe.followsOversampling;
        return followed;
    }
    void create() override
    {
        if constexpr (requires { typename Kernel::Numbers; })
            kernel = std::make_unique<Kernel>(recipe.numbers);
        else
            kernel = std::make_unique<Kernel>();
        if constexpr (caps.pitchEngine) connectPitchEngine();
        addParameters(row.parameters);
    }
    void destroyKernel() override { kernel.reset(); }
    void setPitchEngineSlot(int slot) override
    {
        if constexpr (caps.pitchEngine)
            if (kernel)
            {
                kernel->setSlot(slot);
                kernel->engine->setFxSlot(slot, kernel->type);
                kernel->engine->setSlotBypass(slot, kernelBypassed);
            }
    }
    // A pitch-engine model bypassed switches its effect off inside the engine too.
    void setBypassed(bool isBypassedNow) override
    {
        ModelBase::setBypassed(isBypassedNow);
        if constexpr (caps.pitchEngine)
            if (kernel) kernel->engine->setSlotBypass(kernel->slot, isBypassedNow);
    }
    // A kernel prepared for channel counts is prepared for one in and one out,
    // and the model keeps whether it is started (prepared) for restartKernel.
    void prepare() override
    {
        if constexpr (caps.channelCounts)
        {
            if (kernel) kernel->prepare(1, 1);
            started = true;
            channels = {1, 1};
        }
        else if (kernel)
        {
            kernel->prepare();
            if constexpr (caps.lowPowerMode) kernel->setLowPowerMode(lowPower);
        }
    }
    void releaseResources() override
    {
        if (kernel) kernel->release();
        started = false;
    }
    void restartKernel(int inputChannels, int outputChannels) override
    {
        if constexpr (caps.channelCounts)
        {
            if (started) releaseResources();
            if (kernel) kernel->prepare(inputChannels, outputChannels);
            started = true;
            channels = {inputChannels, outputChannels};
        }
    }
    bool isStarted() const { return started; }
    void reset() override
    {
        if (kernel) kernel->reset();
    }
    void setSampleRate(float hz) override
    {
        if (kernel) kernel->setSampleRate(hz);
    }
    void setMaxBlockSize(int frames) override
    {
        if (kernel) kernel->setMaxBlockSize(frames);
    }
    // A kernel that takes channel lists gets both channels of the block. The input is held within the
    // model input limit first (a NaN as silence), so no broken sample reaches a kernel's state.
    void process(ChannelPair input, ChannelPair output, int frames) override
    {
        if (!kernel || frames <= 0) return;
        QN::ZRB::TK::limitInput(input.left, frames);
        if constexpr (caps.channelLists)
        {
            if (input.right && input.right != input.left) QN::ZRB::TK::limitInput(input.right, frames);
            const float* inputs[2] = {input.left, input.right};
            float* outputs[2] = {output.left, output.right};
            kernel->process(inputs, outputs, frames);
        }
        else
            kernel->process(input.left, output.left, frames);
    }
    bool writesTwoOutputs() const override { return caps.twoOutputs || channels.outputs == 2; }
    bool takesTwoInputs() const override { return channels.inputs == 2; }
    int bypassParameterId() const override { return row.bypassId; }
    int cabParameterId() const override { return row.cabId; }
    float cabLinkValue() const override { return row.cabLink; }
    void setFullQuality(bool on) override
    {
        if constexpr (caps.fullCircuitModel)
            if (kernel) kernel->setFullCircuitModel(on);
    }
    void setOversampling(bool on) override
    {
        if constexpr (caps.oversampling)
            if (kernel && recipe.followsOversampling) kernel->setOversampling(on);
    }
    // A kernel with several lights or meters takes the argument that selects one.
    float runtimeValue(int which) const override
    {
        if constexpr (requires(const Kernel& k) { k.runtimeValue(which); })
        {
            if (kernel) return kernel->runtimeValue(which);
        }
        else if constexpr (caps.publishedMeter)
            if (kernel) return kernel->runtimeValue();
        return 0.0f;
    }
    // Passes the note of the row's division choice and the tempo to a synced
    // kernel: as (division, type, bpm), or as (3 division + type, bpm).
    void tempoChanged() override
    {
        const int id = row.flags.tempoDivisionId;
        if (!kernel || id < 0) return;
        const int choice = int(toDisplayValue(parameterDescriptor(id), parameterValue(id)));
        const auto note = parameterDescriptor(id).displayKind == kindDivisionDescending
                              ? noteDivisionDescending(choice)
                              : noteDivisionAscending(choice);
        if (!note) return;
        if constexpr (caps.tempoSync == TempoSyncForm::divisionAndType)
            kernel->setTempoSync(note->division, note->type, tempo);
        else if constexpr (caps.tempoSync == TempoSyncForm::noteNumber)
            kernel->setTempoSync(3 * note->division + note->type, tempo);
    }
    void setParameter(int id, float value) override
    {
        if (id == row.bypassId)
        {
            setBypassed(value != 0.0f);
            return;
        }
        if (!kernel) return;
        value = engineValueInRange(parameterDescriptor(id), value);
        for (const KnobOf<Kernel>& knob : recipe.knobs)
            if (knob.id == id)
            {
                ((*kernel).*knob.set)(appliedValue(knob.applied, value));
                if (knob.applied == Applied::flagThenTempo) tempoChanged();
            }
        if (id == row.flags.tempoDivisionId) tempoChanged();
    }
    void prepareParameter(int id, float value) override
    {
        for (const KnobCondition& select : recipe.selects)
            if (select.id == id && parameterValue(select.whileId) != select.whilePosition)
                setParameterNormalized(select.whileId, select.whilePosition);
        if constexpr (caps.preparesKnobs)
            if (kernel)
            {
                const float held = engineValueInRange(parameterDescriptor(id), value);
                for (const KnobOf<Kernel>& knob : recipe.knobs)
                    if (knob.id == id) kernel->prepareKnob(knob.set, appliedValue(knob.applied, held));
            }
    }

    const Kernel* dsp() const { return kernel.get(); }

private:
    // What the kernel declares is what it has, each way, so no rig switch is lost to a misspelt or
    // undeclared method.
    static constexpr KernelCapabilities caps = declaredCapabilities<Kernel>();
    static constexpr KernelCapabilities found = foundCapabilities<Kernel>();
    static_assert(caps.lowPowerMode == found.lowPowerMode,
                  "lowPowerMode states whether there is setLowPowerMode(bool)");
    static_assert(caps.oversampling == found.oversampling,
                  "oversampling states whether there is setOversampling(bool)");
    static_assert(caps.fullCircuitModel == found.fullCircuitModel,
                  "fullCircuitModel states whether there is setFullCircuitModel(bool)");
    static_assert(caps.tempoSync == found.tempoSync, "tempoSync states the form of setTempoSync there is");
    static_assert(!(HasTempoSyncByDivision<Kernel> && HasTempoSyncByNote<Kernel>),
                  "one form of setTempoSync");
    static_assert(caps.publishedMeter == found.publishedMeter,
                  "publishedMeter states whether there is runtimeValue()");
    static_assert(caps.preparesKnobs == found.preparesKnobs,
                  "preparesKnobs states whether there is prepareKnob");
    static_assert(caps.channelCounts == found.channelCounts,
                  "channelCounts states whether there is prepare(int, int)");
    static_assert(caps.channelLists == found.channelLists,
                  "channelLists states whether process takes channel lists");
    static_assert(caps.pitchEngine == found.pitchEngine,
                  "pitchEngine states whether there is setEngine(PitchEngine*)");
    static_assert(!caps.twoOutputs || caps.channelLists,
                  "a kernel that writes two outputs takes channel lists");

    void connectPitchEngine()
    {
        PitchEngine* engine = pitchHost();
        if (!engine)
        {
            ownEngine = std::make_unique<PitchEngine>();
            ownEngine->initDefaults();
            engine = ownEngine.get();
        }
        kernel->setEngine(engine);
        if (ownEngine) setPitchEngineSlot(0);
    }

    const ModelRow& row;
    const KernelRecipe<Kernel>& recipe;
    std::unique_ptr<PitchEngine> ownEngine; // outside a rig only; declared first, destroyed after the kernel
    std::unique_ptr<Kernel> kernel;
    bool started = false;
    struct ChannelCounts
    {
        int inputs = 1, outputs = 1;
    };
    ChannelCounts channels; // as the kernel was last prepared
};

// The maker of a row whose model drives a kernel made by a recipe.
template <typename Kernel, const KernelRecipe<Kernel>& recipe>
std::unique_ptr<ModelBase> kernelModel(const ModelRow& row)
{
    return std::make_unique<KernelModel<Kernel>>(row, recipe);
}

} // namespace Models
