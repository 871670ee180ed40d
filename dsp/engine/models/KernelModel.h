#pragma once

#include "dsp/engine/ModelBase.h"

#include <memory>
#include <span>
#include <string_view>

namespace Models
{

// One entry of a knob map: the parameter id and the kernel input it drives,
// which receives the parameter's engine value.
template <typename Kernel> struct KnobOf
{
    int id;
    void (Kernel::*set)(float);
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
    requires requires { typename Kernel::Numbers; }
struct NumbersOf<Kernel>
{
    using Type = typename Kernel::Numbers;
};

// How a model is made: its kernel's numbers and its knob map.
template <typename Kernel> struct KernelRecipe
{
    typename NumbersOf<Kernel>::Type numbers{};
    std::span<const KnobOf<Kernel>> knobs{};
};

// The model of a catalogue row that drives one kernel: it declares the row's
// parameters, forwards the life cycle to the kernel (and the amp inputs the
// kernel has: low-power reverb, oversampling, full circuit model) and applies
// each knob through the knob map, on the main thread first where the kernel
// prepares knob values; ids outside the map reach nothing.
template <typename Kernel> class KernelModel final : public ModelBase
{
public:
    KernelModel(const ModelRow& row, const KernelRecipe<Kernel>& recipe) : ModelBase(&row), row(row), recipe(recipe)
    {
    }

    std::string_view name() const override { return row.typeName; }
    void create() override
    {
        if constexpr (requires { typename Kernel::Numbers; })
            kernel = std::make_unique<Kernel>(recipe.numbers);
        else
            kernel = std::make_unique<Kernel>();
        addParameters(row.parameters);
    }
    void destroyKernel() override { kernel.reset(); }
    void prepare() override
    {
        if (!kernel) return;
        kernel->prepare();
        if constexpr (requires { kernel->setLowPowerMode(true); }) kernel->setLowPowerMode(lowPower);
    }
    void releaseResources() override
    {
        if (kernel) kernel->release();
    }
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
    void process(ChannelPair input, ChannelPair output, int frames) override
    {
        if (kernel && frames > 0) kernel->process(input.left, output.left, frames);
    }
    int bypassParameterId() const override { return row.bypassId; }
    int cabParameterId() const override { return row.cabId; }
    float cabLinkValue() const override { return row.cabLink; }
    void setFullQuality(bool on) override
    {
        if constexpr (requires { kernel->setFullCircuitModel(on); })
            if (kernel) kernel->setFullCircuitModel(on);
    }
    void setOversampling(bool on) override
    {
        if constexpr (requires { kernel->setOversampling(on); })
            if (kernel) kernel->setOversampling(on);
    }
    void setParameter(int id, float value) override
    {
        if (id == row.bypassId)
        {
            setBypassed(value != 0.0f);
            return;
        }
        if (!kernel) return;
        for (const KnobOf<Kernel>& knob : recipe.knobs)
            if (knob.id == id) ((*kernel).*knob.set)(value);
    }
    void prepareParameter(int id, float value) override
    {
        if constexpr (requires(Kernel& k, void (Kernel::*set)(float)) { k.prepareKnob(set, 0.0f); })
            if (kernel)
                for (const KnobOf<Kernel>& knob : recipe.knobs)
                    if (knob.id == id) kernel->prepareKnob(knob.set, value);
    }

    const Kernel* dsp() const { return kernel.get(); }

private:
    const ModelRow& row;
    const KernelRecipe<Kernel>& recipe;
    std::unique_ptr<Kernel> kernel;
};

// The maker of a row whose model drives a kernel made by a recipe.
template <typename Kernel, const KernelRecipe<Kernel>& recipe> std::unique_ptr<ModelBase> kernelModel(const ModelRow& row)
{
    return std::make_unique<KernelModel<Kernel>>(row, recipe);
}

} // namespace Models
