#pragma once

#include "dsp/engine/ModelBase.h"

#include <memory>
#include <span>
#include <string_view>

namespace Models
{

// The names and the parameter table of an amp model that drives one fixed amp assembly.
struct FixedAmpVoicing
{
    std::string_view typeName;
    std::span<const ParameterRow> parameters;
    int bypassId;
    int cabId;
    float cabLink;
};

// An amp model that owns one fixed assembly (stages, spring reverb and tremolo
// in one object) and forwards its operations to it one to one; the model
// subclass maps its knobs onto the assembly's setters.
template <typename Assembly> class FixedAmpModel : public ModelBase
{
public:
    std::string_view name() const override { return voicing.typeName; }
    void create() override
    {
        assembly = std::make_unique<Assembly>();
        addParameters(voicing.parameters);
    }
    void destroyKernel() override { assembly.reset(); }
    void prepare() override
    {
        if (!assembly) return;
        assembly->prepare();
        assembly->setLowPowerMode(lowPower);
    }
    void releaseResources() override
    {
        if (assembly) assembly->release();
    }
    void reset() override
    {
        if (assembly) assembly->reset();
    }
    void setSampleRate(float hz) override
    {
        if (assembly) assembly->setSampleRate(hz);
    }
    void setMaxBlockSize(int frames) override
    {
        if (assembly) assembly->setMaxBlockSize(frames);
    }
    void process(ChannelPair input, ChannelPair output, int frames) override
    {
        if (assembly && frames > 0) assembly->process(input.left, output.left, frames);
    }
    int bypassParameterId() const override { return voicing.bypassId; }
    int cabParameterId() const override { return voicing.cabId; }
    float cabLinkValue() const override { return voicing.cabLink; }
    void setFullQuality(bool on) override
    {
        if (assembly) assembly->setFullCircuitModel(on);
    }
    void setOversampling(bool on) override
    {
        if (!assembly) return;
        assembly->setPreampOversampling(on);
        assembly->setPowerAmpOversampling(on);
    }
    void setParameter(int id, float value) override
    {
        if (id == voicing.bypassId)
            setBypassed(value != 0.0f);
        else if (assembly)
            applyKnob(*assembly, id, value);
    }

    const Assembly* dsp() const { return assembly.get(); }

protected:
    explicit FixedAmpModel(const FixedAmpVoicing& v) : voicing(v) {}
    // Calls the assembly setter of a knob; ids without one reach nothing.
    virtual void applyKnob(Assembly& amp, int id, float value) = 0;

private:
    const FixedAmpVoicing& voicing;
    std::unique_ptr<Assembly> assembly;
};

} // namespace Models
