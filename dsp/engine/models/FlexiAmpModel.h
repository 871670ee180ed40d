#pragma once

#include "dsp/amps/framework/FlexiAmpVN3.h"
#include "dsp/blocks/convolution/SpringReverbStage.h"
#include "dsp/blocks/filters/SampleBuffer.h"
#include "dsp/engine/ModelBase.h"

#include <memory>
#include <span>
#include <string_view>

namespace Models
{

// What a knob of a Flexi amp drives.
enum class FlexiTarget
{
    none,
    gain, // preamp gain
    bass, // tone stack
    mid,
    treble,
    presence, // the tone stack's fourth input ("Presence", "Tone", "Bottom")
    reverb,   // spring reverb level
    volume,   // power-amp volume
};

struct FlexiTargetOf
{
    int id;
    FlexiTarget target;
};

// The knob map most Flexi heads share: 0 gain, 1-4 the tone stack, 5 the spring, 6 the volume.
inline constexpr FlexiTargetOf flexiHeadKnobTargets[] = {
    {0, FlexiTarget::gain},     {1, FlexiTarget::bass},   {2, FlexiTarget::mid},    {3, FlexiTarget::treble},
    {4, FlexiTarget::presence}, {5, FlexiTarget::reverb}, {6, FlexiTarget::volume},
};

// The numbers of one Flexi amp model: its names, its parameter table and
// which stage input each knob drives.
struct FlexiAmpVoicing
{
    std::string_view typeName;
    std::span<const ParameterRow> parameters;
    std::span<const FlexiTargetOf> targets;
    int bypassId;
    int cabId;
    float cabLink;
};

// An amp wired from a preamp (which runs its attached tone stack), a spring
// reverb fed by the preamp and mixed back in, and a power amp.
class FlexiAmpModel : public ModelBase
{
public:
    std::string_view name() const override { return voicing.typeName; }
    void create() override;
    void destroyKernel() override;
    void prepare() override;
    void releaseResources() override;
    void reset() override;
    void setSampleRate(float hz) override;
    void setMaxBlockSize(int frames) override;
    void process(ChannelPair input, ChannelPair output, int frames) override;
    int bypassParameterId() const override { return voicing.bypassId; }
    int cabParameterId() const override { return voicing.cabId; }
    float cabLinkValue() const override { return voicing.cabLink; }
    void setFullQuality(bool on) override;
    void setOversampling(bool on) override;
    void setParameter(int id, float value) override;

    float reverbLevel() const { return level; }

    static constexpr const char* springReverbName = "ZRBResLegacy/SpringReverbs/CalderSRVintage.wav";

protected:
    using StageMaker = void (*)(std::unique_ptr<QN::ZRB::FX::VN3::FlexiAmpVN3::PreAmp>&,
                                std::unique_ptr<QN::ZRB::FX::VN3::FlexiAmpVN3::ToneEq>&,
                                std::unique_ptr<QN::ZRB::FX::VN3::FlexiAmpVN3::PowerAmp>&);
    FlexiAmpModel(const FlexiAmpVoicing& v, StageMaker maker) : voicing(v), makeStages(maker) {}

private:
    void setReverbLevel(float value);

    const FlexiAmpVoicing& voicing;
    StageMaker makeStages;
    std::unique_ptr<QN::ZRB::FX::VN3::FlexiAmpVN3::PreAmp> preamp;
    std::unique_ptr<QN::ZRB::FX::VN3::FlexiAmpVN3::ToneEq> toneStack;
    std::unique_ptr<QN::ZRB::FX::VN3::FlexiAmpVN3::PowerAmp> powerAmp;
    QN::ZRB::TK::SpringReverbStage reverb;
    float level = 0.0f;
    QN::ZRB::TK::SampleBuffer reverbBuffer;
};

// A Flexi model of three concrete stage classes.
template <typename Pre, typename Tone, typename Power> class FlexiAmp : public FlexiAmpModel
{
protected:
    explicit FlexiAmp(const FlexiAmpVoicing& v) : FlexiAmpModel(v, &make) {}

private:
    static void make(std::unique_ptr<QN::ZRB::FX::VN3::FlexiAmpVN3::PreAmp>& pre,
                     std::unique_ptr<QN::ZRB::FX::VN3::FlexiAmpVN3::ToneEq>& tone,
                     std::unique_ptr<QN::ZRB::FX::VN3::FlexiAmpVN3::PowerAmp>& power)
    {
        pre = std::make_unique<Pre>();
        tone = std::make_unique<Tone>();
        power = std::make_unique<Power>();
    }
};

} // namespace Models
