// The contract every built model of the catalogue keeps, run over every row.
#include "dsp/amps/framework/AmpKernelFrame.h"
#include "dsp/amps/framework/OversampledBlock.h"
#include "dsp/engine/DspBridge.h"
#include "dsp/engine/io/OfflineAudioIO.h"
#include "dsp/engine/models/Catalogue.h"
#include "testing/CatalogueModels.h"
#include "tests/dsp/engine/RealTimeGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace CatalogueTest;

namespace
{
bool listed(std::span<const int> ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Runs x through the model in blocks whose sizes cycle through `splits`; with `right`, the model's second
// output goes there.
std::vector<float> render(Models::ModelBase& model, std::vector<float> x, std::vector<int> splits = {256},
                          std::vector<float>* right = nullptr)
{
    std::vector<float> y(x.size());
    if (right) right->assign(x.size(), 0.0f);
    size_t next = 0;
    for (size_t pos = 0; pos < x.size(); ++next)
    {
        const int n = int(std::min<size_t>(size_t(splits[next % splits.size()]), x.size() - pos));
        model.applyQueuedParameters();
        model.process({x.data() + pos, x.data() + pos},
                      {y.data() + pos, (right ? right->data() : y.data()) + pos}, n);
        pos += size_t(n);
    }
    return y;
}

// Both outputs of a model whose kernel can play two (a restartable one, prepared for two), one after the
// other; the one output of any other.
std::vector<float> renderOutputs(const BuiltRow& built, Models::ModelBase& model, const std::vector<float>& x)
{
    if (!built.row->flags.restartable) return render(model, x);
    std::vector<float> right;
    auto y = render(model, x, {256}, &right);
    y.insert(y.end(), right.begin(), right.end());
    return y;
}

// The largest magnitude, or infinity when a sample is not finite.
float peakOf(const std::vector<float>& y)
{
    float peak = 0.0f;
    for (float v : y)
    {
        if (!std::isfinite(v)) return INFINITY;
        peak = std::max(peak, std::fabs(v));
    }
    return peak;
}

// A third of a second of white noise near full scale, the same every time.
std::vector<float> loudNoise(float sampleRate)
{
    std::vector<float> x(size_t(sampleRate / 3.0f));
    uint32_t state = 12345;
    for (float& v : x)
    {
        state = state * 1664525u + 1013904223u;
        v = 0.9f * (float(state >> 8) * 0x1p-23f - 1.0f);
    }
    return x;
}

// The energy of a - b relative to the energy of a.
double relativeDifference(const std::vector<float>& a, const std::vector<float>& b)
{
    double energy = 1e-30, difference = 0.0;
    for (size_t i = 0; i < a.size(); ++i)
    {
        energy += double(a[i]) * a[i];
        difference += double(a[i] - b[i]) * (a[i] - b[i]);
    }
    return difference / energy;
}

struct CatalogueFixture : ::testing::TestWithParam<BuiltRow>
{
    static void SetUpTestSuite() { registerBuiltPack(); }

    static constexpr float fs = 48000.0f;
    const BuiltRow& built = GetParam();
    const Models::ModelRow& row = *built.row;
    const bool isEmpty = built.factory == Factory::effect && row.index == Models::emptyEffectIndex;
};

// The model at its defaults, with the conditions of knob `id` met, then `id` at `position` (if given),
// all set before the first sample or, for a knob that acts on what is playing, after `playFirst` frames.
// A restartable model plays to two outputs, so that a knob heard on a stereo output only (a pan) is heard.
std::vector<float> renderWithKnob(const BuiltRow& built, const std::vector<float>& x, int id, const float* position,
                                  size_t playFirst = 0)
{
    auto model = bringUp(built, {.outputs = built.row->flags.restartable ? 2 : 1});
    const std::vector<float> before(x.begin(), x.begin() + std::ptrdiff_t(playFirst));
    std::vector<float> y = renderOutputs(built, *model, before);
    for (const Models::KnobCondition& c : built.row->conditions)
        if (c.id == id) model->setParameterNormalized(c.whileId, c.whilePosition);
    if (position) model->setParameterNormalized(id, *position);
    const auto after =
        renderOutputs(built, *model, std::vector<float>(x.begin() + std::ptrdiff_t(playFirst), x.end()));
    y.insert(y.end(), after.begin(), after.end());
    return y;
}

// The largest change that knob `id` at either end of its range makes to the model's output.
double changeByKnob(const BuiltRow& built, const std::vector<float>& x, const Models::ParameterDescriptor& d, int id,
                    size_t playFirst)
{
    const auto reference = renderWithKnob(built, x, id, nullptr, playFirst);
    double change = 0.0;
    for (const float display : {d.displayMin, d.displayMax})
    {
        const float position = Models::fromDisplayValue(d, display);
        change = std::max(change, relativeDifference(reference, renderWithKnob(built, x, id, &position, playFirst)));
    }
    return change;
}
} // namespace

TEST_P(CatalogueFixture, EveryDeclaredKnobReachesTheSoundAndEveryPlaceholderNone)
{
    if (isEmpty) GTEST_SKIP() << "the empty effect declares only its bypass";
    const auto x = pluck(int(fs * 0.3f), fs);
    const auto declared = bringUp(built);
    for (const Models::ParameterRow& p : row.parameters)
    {
        if (p.id == row.bypassId) continue;
        const Models::ParameterDescriptor d = declared->parameterDescriptor(p.id);
        double change = changeByKnob(built, x, d, p.id, 0);
        // A knob that acts on a held note (a feedback hold) changes nothing before the first one: it is
        // turned again while the last of a longer run of notes rings.
        if (change <= 1e-6 && !listed(row.placeholders, p.id))
            change = changeByKnob(built, pluck(int(fs * 1.5f), fs), d, p.id, size_t(fs * 1.2f));
        // A knob that acts only on loud, bright content (a de-esser's band) is tried on loud noise.
        if (change <= 1e-6 && !listed(row.placeholders, p.id)) change = changeByKnob(built, loudNoise(fs), d, p.id, 0);
        if (listed(row.placeholders, p.id))
            EXPECT_EQ(change, 0.0) << "placeholder " << p.id << " \"" << p.name << "\" changes the sound";
        else
            EXPECT_GT(change, 1e-6) << "knob " << p.id << " \"" << p.name << "\" changes nothing";
    }
}

TEST_P(CatalogueFixture, BypassedInItsSectionTheRigPassesTheInput)
{
    const int section = built.factory == Factory::effect ? 0
                        : built.factory == Factory::amp  ? int(RigSection::amp)
                                                         : int(RigSection::cab);
    ModelFactorySet only;
    only.effect = [&](int) { return built.factory == Factory::effect ? built.make() : nullptr; };
    only.amp = [&](int) { return built.factory == Factory::amp ? built.make() : nullptr; };
    only.cab = [&] { return built.factory == Factory::cab ? built.make() : nullptr; };
    DspBridge rig(std::make_unique<OfflineAudioIO>(int(fs), 256), {}, only);
    rig.setSampleRate(fs);
    rig.setMaxBlockSize(256);
    rig.applyDefaultModels({{section, row.index}}, built.factory == Factory::cab);
    ASSERT_NE(rig.modelInSection(section), nullptr);
    rig.endStartupMute();

    auto in = pluck(256, fs);
    std::vector<float> work, left(256), right(256);
    const auto run = [&] {
        work = in;
        float* inputs[1] = {work.data()};
        float* outputs[2] = {left.data(), right.data()};
        rig.process(inputs, outputs, 1, 2, 256, nullptr);
    };
    rig.setBypass(Section(section), true);
    EXPECT_TRUE(rig.section(Section(section)).isBypassed());
    run();
    EXPECT_EQ(left, in);
    EXPECT_EQ(right, in);
}

TEST_P(CatalogueFixture, OddBlockSplitsGiveTheOutputOfWholeBlocks)
{
    const RigSetup large{.maxBlock = 4096};
    const auto x = pluck(3 * 4096, fs);
    // One model, reset between the runs: models that draw random modulation draw their own sequence each.
    auto model = bringUp(built, large);
    settle(*model, large.maxBlock);
    const auto expected = render(*model, x, {4096});
    model->reset();
    settle(*model, large.maxBlock);
    const auto got = render(*model, x, {1, 17, 333, 4096});
    const float tolerance = 1e-5f * std::max(1.0f, peakOf(expected));
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR(got[i], expected[i], tolerance) << "sample " << i;
}

TEST_P(CatalogueFixture, ResetAndPrepareAfterReleaseGiveTheSameOutputAgain)
{
    const auto x = pluck(int(fs * 0.2f), fs);
    auto model = bringUp(built);
    settle(*model, 256);
    const auto first = render(*model, x);
    model->reset();
    const auto afterReset = render(*model, x);
    model->releaseResources();
    model->prepare();
    model->setSampleRate(fs);
    model->setMaxBlockSize(256);
    model->reset();
    model->resetAllParametersToDefault();
    model->setParameterNormalized(model->bypassParameterId(), 0.0f);
    settle(*model, 256);
    const auto afterPrepare = render(*model, x);
    const float tolerance = 1e-5f * std::max(1.0f, peakOf(first));
    for (size_t i = 0; i < x.size(); ++i)
    {
        ASSERT_NEAR(afterReset[i], first[i], tolerance) << "after reset, sample " << i;
        ASSERT_NEAR(afterPrepare[i], first[i], tolerance) << "after prepare, sample " << i;
    }
}

// Every knob of the row at its minimum (extreme -1), its default (0) or its maximum (1).
void setEveryKnob(Models::ModelBase& model, const Models::ModelRow& row, int extreme)
{
    if (extreme == 0) return;
    for (const Models::ParameterRow& p : row.parameters)
        if (p.id != row.bypassId)
            model.setParameterNormalized(p.id, Models::fromDisplayValue(model.parameterDescriptor(p.id),
                                                                        extreme < 0 ? p.displayMin : p.displayMax));
}

namespace
{
// The peak a model may reach from the plucked notes: +42 dB, as a model's own gain reaches +40 dB and an
// unstable one runs away. The one-slot acoustic amp (27) is built to stack more after its clipper, which
// holds ±1: its tone (+18 dB where treble and presence meet), volume (+15 dB), equaliser bands (+12 dB
// where two meet) and output gain (+15 dB) reach +60 dB at their tops.
float peakBound(const BuiltRow& built)
{
    return built.factory == Factory::amp && built.row->index == 27 ? 1000.0f : 128.0f;
}
} // namespace

TEST_P(CatalogueFixture, PlaysFiniteAndBoundedAtEveryRateAndEveryKnobExtreme)
{
    for (const float rate : {44100.0f, 48000.0f, 96000.0f})
    {
        for (const bool oversampling : {true, false})
            for (const int extreme : {-1, 0, 1})
            {
                if (!oversampling && built.factory == Factory::cab) continue; // the cabinet never oversamples
                auto model = bringUp(built, {.sampleRate = rate, .oversampling = oversampling});
                setEveryKnob(*model, row, extreme);
                const float peak = peakOf(render(*model, pluck(int(rate * 0.3f), rate)));
                const std::string where = std::to_string(int(rate)) + " Hz, oversampling " +
                                          (oversampling ? "on" : "off") + ", knobs at " +
                                          (extreme < 0 ? "minimum" : extreme > 0 ? "maximum" : "default");
                EXPECT_LT(peak, peakBound(built)) << where;
                // Every model plays at its defaults (a volume pedal's default stands at -60 dB).
                if (!isEmpty && extreme == 0)
                {
                    EXPECT_GT(peak, 1e-4f) << where;
                }
            }
    }
}

TEST_P(CatalogueFixture, TheAudioThreadAllocatesAndLocksNothing)
{
    auto model = bringUp(built);
    auto x = pluck(256, fs);
    std::vector<float> y(x.size());
    model->process({x.data(), x.data()}, {y.data(), y.data()}, 256);
    int allocations = 0, locks = 0;
    for (int round = 0; round < 8; ++round)
    {
        setEveryKnob(*model, row, round % 2 ? -1 : 1); // on the main thread; the audio thread applies and plays
        RealTimeGuard guard;
        for (int block = 0; block < 20; ++block)
        {
            model->applyQueuedParameters();
            model->process({x.data(), x.data()}, {y.data(), y.data()}, 256);
        }
        allocations += guard.allocations();
        locks += guard.mutexLocks();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(locks, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryBuiltRow, CatalogueFixture, ::testing::ValuesIn(builtRows()),
                         [](const ::testing::TestParamInfo<BuiltRow>& param) { return param.param.label(); });

namespace
{
using QN::ZRB::FX::VN3::AmpContract;
using QN::ZRB::FX::VN3::AmpKernelFrame;

// A new amp is its kernel and one row. This small one (a drive into a 4x oversampled soft clipper, a tone
// low-pass, a power stage that clips harder on the lighter quality, a volume) meets the contract of every
// catalogue row without anything else written for it.
class SmallAmpKernel : public AmpKernelFrame<SmallAmpKernel>
{
public:
    static constexpr AmpContract contract{.fullPowerAmpModel = true, .workBlocks = 4, .interStageGainDb = -12.0f};
    static constexpr QN::ZRB::TK::KernelCapabilities capabilities = contract.capabilities();

    void setDrive(float x) { drive = 1.0f + 30.0f * x; }
    void setTone(float x) { toneCoefficient = 0.05f + 0.9f * x; }
    void setVolume(float x) { volume = x; }

private:
    friend AmpKernelFrame;

    void clearPreampOversampling() { clipper.clear(); }
    void clearState()
    {
        clipper.clear();
        tone = 0.0f;
    }
    void processPreamp(const float* in, float* out, int n)
    {
        QN::ZRB::FX::VN3::applyBlockGain(in, out, n, drive);
        clipper.process(out, workBuffer(), n, preampOversampling() ? 2 : 0,
                        [](float* x, int count)
                        {
                            for (int i = 0; i < count; ++i)
                                x[i] = std::tanh(x[i]);
                        });
        for (int i = 0; i < n; ++i)
            out[i] = tone += toneCoefficient * (out[i] - tone);
    }
    void processPowerAmp(float* samples, int n)
    {
        for (int i = 0; i < n; ++i)
            samples[i] = volume * (fullPowerAmpModel() ? samples[i] / (1.0f + std::fabs(samples[i]))
                                                        : std::clamp(samples[i], -0.5f, 0.5f));
    }

    float drive = 1.0f, toneCoefficient = 0.5f, volume = 0.5f, tone = 0.0f;
    QN::ZRB::FX::VN3::OversampledBlock clipper;
};

using namespace Models::Catalogue::RowFormats;
using Models::kindLinear;
constexpr Models::ParameterRow smallAmpParameters[] = {
    {0, "Drive", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {1, "Tone", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {2, "Volume", knob, kindLinear, kindLinear, false, 5, 0, 10, 0, 1},
    {3, "Bypass", whole, kindLinear, kindLinear, true, 0, 0, 1, 0, 1},
};
constexpr Models::KnobOf<SmallAmpKernel> smallAmpKnobs[] = {
    {0, &SmallAmpKernel::setDrive}, {1, &SmallAmpKernel::setTone}, {2, &SmallAmpKernel::setVolume}};
constexpr Models::KernelRecipe<SmallAmpKernel> smallAmp{.knobs = smallAmpKnobs};
const Models::ModelRow smallAmpRow{.index = 0,
                                   .className = "SmallAmp",
                                   .typeName = "Small Amp",
                                   .parameters = smallAmpParameters,
                                   .bypassId = 3,
                                   .make = &Models::kernelModel<SmallAmpKernel, smallAmp>};
} // namespace

INSTANTIATE_TEST_SUITE_P(ANewAmp, CatalogueFixture,
                         ::testing::Values(BuiltRow{Factory::amp, &smallAmpRow, true}),
                         [](const ::testing::TestParamInfo<BuiltRow>& param) { return param.param.label(); });
