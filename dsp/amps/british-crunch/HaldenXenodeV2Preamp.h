#pragma once

#include "dsp/amps/framework/StaticClipperPreAmps.h"
#include "dsp/blocks/filters/FilterSection.h"
#include "dsp/blocks/filters/SectionsInSeries.h"
#include "dsp/blocks/filters/StateSpaceFilter.h"
#include "dsp/blocks/filters/TransferCurveTable.h"
#include "dsp/blocks/rate/Halfband.h"

#include <array>
#include <tuple>

namespace QN::ZRB::FX::VN3
{

// The knob state of a Xenode V2 head, as its setters store it (tapered and
// clamped); index 0 is channel "1".
struct HaldenXenodeV2Knobs
{
    std::array<float, 3> gain{0.5f, 0.5f, 0.6953125f};
    std::array<float, 3> bass{0.5f, 0.5f, 0.5f};
    std::array<float, 3> mid{0.5f, 0.5f, 0.5f};
    std::array<float, 3> treble{0.5f, 0.5f, 0.5f};
    std::array<float, 3> presence{};
    std::array<float, 3> master{};
    int channel = 2;
    bool push = false;
    std::array<int, 2> mode{}; // of channels "2" and "3": 0 CLN, 1 VTG, 2 MOD
    bool spongy = true;        // power mode 0
    bool el34 = false;
    bool sag = false; // supply switch "Normal"

    enum Mode
    {
        clean,
        vintage,
        modern,
    };
    bool highGain() const { return channel == 1 || channel == 2; }
    int highGainMode() const { return mode[size_t(channel == 1 ? 0 : 1)]; }
};

// The channel-dependent sections of a Xenode V2 head: the clean channel with
// its Push voicing, the shared high-gain channel with its three modes, the
// tone stack of each channel, the sections after the master and the voicing
// that follows the power stage. Only the selected channel runs.
class HaldenXenodeV2Preamp
{
public:
    explicit HaldenXenodeV2Preamp(const HaldenXenodeV2Knobs& knobs);

    void prepare();
    void release();
    void reset();
    void setSampleRate(float fs);
    void setOversampling(bool on);

    // In place: the selected channel's preamp stage with its tone stack, the gain afterStage (the
    // master), the sections after the master (channels "1" and "3" only) and the gain afterPost.
    void processChannel(float* samples, int n, float afterStage, float afterPost);
    // Calls body with the voicing sections that follow the power stage and its sag, in their order.
    template <typename Body> void withVoicing(const Body& body);

    void updateCleanGainNetwork();
    void updateGainNetwork();
    void updatePresenceAndPush();
    void updateVoicing();
    void updateToneStack(int channel);

private:
    // The tone stack of a high-gain channel as one step of a series pass.
    struct LeadStackStep
    {
        TK::LinearStateSpaceFilter<4, double>::Stepper stepper;
        float tick(float x) { return static_cast<float>(stepper.step({static_cast<double>(x)})); }
    };

    void designFixedSections();
    void processClean(float* samples, int n);
    void processHighGain(float* samples, int n, float afterStage, float afterPost);
    template <typename Body> void withPostSections(const Body& body);
    static const float cleanVoicingTrim;
    void clipOversampled(float* samples, int n, const TK::TransferCurveTable& curve, TK::HalfbandState& up,
                         TK::HalfbandState& down);

    const HaldenXenodeV2Knobs& knobs;
    float sampleRate = 0.0f;
    bool oversampling = false;

    // Clean channel: C1a..C1f in order, the presence network, the Push-off shelf,
    // the two Push-on sections and the two Push shelves.
    std::array<TK::FirstOrderSection, 6> clean{};
    TK::BiquadSection presence{};
    TK::BiquadSection pushOff{};
    std::array<TK::BiquadSection, 4> pushOn{};
    TK::TransferCurveTable clipperA, clipperB;
    TK::HalfbandState upA{}, downA{}, upB{}, downB{};

    HaldenTripleXenode::PreAmp highGain;
    std::array<TK::BiquadSection, 3> modeSections{}; // VTG and MOD
    std::array<TK::BiquadSection, 3> cleanModeSections{};

    TK::LinearStateSpaceFilter<3, double> cleanStack;
    std::array<TK::LinearStateSpaceFilter<4, double>, 2> leadStacks;

    std::array<TK::BiquadSection, 2> post{};
    // V1; VP; VC1..VC4; VV1, VV2; VM1..VM6.
    TK::BiquadSection cleanVoicing{}, presenceVoicing{};
    std::array<TK::BiquadSection, 4> cleanModeVoicing{};
    std::array<TK::BiquadSection, 2> vintageVoicing{};
    std::array<TK::BiquadSection, 6> modernVoicing{};
};

template <typename Body> void HaldenXenodeV2Preamp::withPostSections(const Body& body)
{
    if (knobs.channel != 1)
        std::apply(body, post);
    else
        body();
}

template <typename Body> void HaldenXenodeV2Preamp::withVoicing(const Body& body)
{
    if (!knobs.highGain())
    {
        TK::GainStep trim{cleanVoicingTrim};
        body(cleanVoicing, trim);
        return;
    }
    const auto withPresence = [&](auto& sections)
    { std::apply([&](auto&... s) { body(presenceVoicing, s...); }, sections); };
    switch (knobs.highGainMode())
    {
    case HaldenXenodeV2Knobs::clean:
        withPresence(cleanModeVoicing);
        break;
    case HaldenXenodeV2Knobs::vintage:
        withPresence(vintageVoicing);
        break;
    default:
        withPresence(modernVoicing);
        break;
    }
}

} // namespace QN::ZRB::FX::VN3
