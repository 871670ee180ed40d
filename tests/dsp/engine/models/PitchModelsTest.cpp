// The pitch models in the rig: one shared engine, each model running its own slot's effect once a block.
#include "dsp/effects/pitch/WhammyKernel.h"
#include "dsp/engine/DspBridge.h"
#include "dsp/engine/io/OfflineAudioIO.h"
#include "dsp/engine/models/PitchEngineRigPart.h"
#include "testing/CatalogueModels.h"
#include "tests/dsp/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

using namespace EffectTest;

namespace
{
constexpr float fs = 44100.0f;
constexpr int block = 256;

struct PitchRig
{
    RigParts::PitchEngineRigPart* pitch = nullptr;
    std::unique_ptr<DspBridge> bridge;

    explicit PitchRig(const std::map<int, int>& stomps)
    {
        RigParts::Set parts;
        auto part = std::make_unique<RigParts::PitchEngineRigPart>();
        pitch = part.get();
        parts.pitchEngine = std::move(part);
        ModelFactorySet factories;
        factories.effect = [](int i) { return Models::createEffectModel(i); };
        factories.amp = [](int) { return std::unique_ptr<Models::ModelBase>(); };
        factories.cab = [] { return std::unique_ptr<Models::ModelBase>(); };
        bridge = std::make_unique<DspBridge>(std::make_unique<OfflineAudioIO>(int(fs), block),
                                             std::move(parts), factories);
        bridge->setSampleRate(fs);
        bridge->setMaxBlockSize(block);
        bridge->applyDefaultModels(stomps, false);
        bridge->endStartupMute();
    }
    void set(int section, int id, float display)
    {
        Models::ModelBase* model = bridge->modelInSection(section);
        model->setParameterNormalized(id, Models::fromDisplayValue(model->parameterDescriptor(id), display));
    }
    std::vector<float> play(const std::vector<float>& x)
    {
        std::vector<float> work, left(x.size()), right(x.size());
        for (size_t pos = 0; pos + block <= x.size(); pos += block)
        {
            work.assign(x.begin() + std::ptrdiff_t(pos), x.begin() + std::ptrdiff_t(pos + block));
            float* inputs[1] = {work.data()};
            float* outputs[2] = {left.data() + pos, right.data() + pos};
            bridge->process(inputs, outputs, 1, 2, block, nullptr);
        }
        return left;
    }
};
} // namespace

// A correction in stomp 0 pulls a sharp A to 440 Hz, a whammy in stomp 2 (after a drive) takes it an
// octave up; the tracker hears the chain's signal once a block.
TEST(PitchModels, TwoPitchModelsInOneRigEachRunTheirOwnEffectOnASharedTracker)
{
    PitchRig rig({{0, 25}, {1, 2}, {2, 40}});
    PitchEngine& engine = rig.pitch->engine;
    EXPECT_EQ(engine.slotType(0), PitchEngine::correction);
    EXPECT_EQ(engine.slotType(1), PitchEngine::singleVoice);
    rig.set(0, 0, 3); // hard correction, chromatic
    rig.set(2, 1, 0); // bend: an octave up at the toe
    rig.set(2, 0, 10);
    for (const int s : {0, 2})
        rig.bridge->setBypass(Section(s), false);
    const auto x = guitarNote(440.0f * 1.0174797f, 0.3f, int(3 * fs), fs); // 30 cents sharp
    const auto y = rig.play(x);
    EXPECT_EQ(engine.trackedFrames(), int64_t(x.size() / block * block)); // whole blocks were played
    EXPECT_NEAR(cents(peakFrequency(y, 880.0, fs, size_t(1.5f * fs)), 880.0), 0.0, 10.0);
    EXPECT_EQ(engine.refusedRequests(), 0);
    // A section bypassed switches its effect off inside the engine too.
    EXPECT_FALSE(engine.slotBypassed(1));
    rig.bridge->setBypass(Section(2), true);
    rig.play(std::vector<float>(block));
    EXPECT_TRUE(engine.slotBypassed(1));
    EXPECT_FALSE(engine.slotBypassed(0));
}

// A third pitch model gets slot 2, which the engine refuses: it passes its input, and the refusal is
// there for the main thread to read.
TEST(PitchModels, AThirdPitchModelIsRefusedAndPassesItsInput)
{
    PitchRig rig({{0, 25}, {1, 40}, {2, 22}});
    PitchEngine& engine = rig.pitch->engine;
    EXPECT_EQ(engine.slotType(2), PitchEngine::none);
    EXPECT_GE(engine.refusedRequests(), 1);
    EXPECT_EQ(engine.lastRefusedRequest(), (std::array<int, 2>{2, PitchEngine::doubling}));
    rig.bridge->setBypass(Section(2), false);
    const auto x = guitarNote(196.0f, 0.3f, 8 * block, fs);
    EXPECT_EQ(rig.play(x), x);
}

// Outside a rig each pitch model brings its own engine; its knobs reach it as their rows say.
TEST(PitchModels, MorphShiftsByItsWholeSemitonesAndPitchFixShowsItsCorrection)
{
    const auto play = [](int index, std::initializer_list<std::pair<int, float>> knobs, std::vector<float> x)
    {
        auto model = CatalogueTest::bringUp(
            {CatalogueTest::Factory::effect, &Models::effectModelEntry(index)}, {.sampleRate = fs});
        for (const auto& [id, display] : knobs)
            model->setParameterNormalized(id,
                                          Models::fromDisplayValue(model->parameterDescriptor(id), display));
        std::vector<float> y(x.size());
        for (size_t pos = 0; pos + block <= x.size(); pos += block)
        {
            model->applyQueuedParameters();
            model->process({x.data() + pos, x.data() + pos}, {y.data() + pos, y.data() + pos}, block);
        }
        return std::pair{std::move(model), std::move(y)};
    };
    const auto [morph, shifted] = play(26, {{1, 7.6f}}, guitarNote(196.0f, 0.4f, int(2 * fs), fs)); // Y: 7
    const double fifth = 196.0 * std::exp2(7.0 / 12.0);
    EXPECT_NEAR(cents(peakFrequency(shifted, fifth, fs, size_t(fs)), fifth), 0.0, 10.0);
    // G flat by 40 cents in C major, hard: the meter settles at 50 per semitone, 20 up (give or take the
    // tracker's few cents).
    const auto [fix, corrected] =
        play(25, {{0, 3.0f}, {1, 2.0f}}, guitarNote(196.0f / 1.0233739f, 0.4f, int(fs), fs));
    EXPECT_NEAR(fix->runtimeValue(0), 20.0f, 3.0f);
}

// The whammy's mode is the one of the interval knob set last, or the switch set after it; the stored
// values bring the same mode back when they are restored, whatever order a restore sets them in.
TEST(PitchModels, TheWhammyKeepsTheModeOfItsLastSettingThroughARestore)
{
    struct Case
    {
        std::vector<std::pair<int, float>> settings; // id, display value, in the order set
        bool harmony;
        float toe; // semitones at the toe
    };
    const Case cases[] = {
        {{{2, 3}, {1, 2}}, false, -2}, // harmony, then a bend: bend
        {{{1, 2}, {2, 3}}, true, 4},   // the other way round: harmony +b3 +3
        {{{1, 3}, {4, 1}}, true, 7},   // a bend, then the switch to harmony: the default harmony
        {{{2, 9}, {4, 0}}, false, 12}, // a harmony, then the switch to bend: the default bend
        {{}, false, 12},               // the defaults: bend
    };
    const CatalogueTest::BuiltRow whammy{CatalogueTest::Factory::effect, &Models::effectModelEntry(40)};
    for (const Case& c : cases)
    {
        auto model = CatalogueTest::bringUp(whammy, {.sampleRate = fs});
        for (const auto& [id, display] : c.settings)
            model->setParameterNormalized(id,
                                          Models::fromDisplayValue(model->parameterDescriptor(id), display));
        model->applyQueuedParameters();
        auto restored = CatalogueTest::bringUp(whammy, {.sampleRate = fs});
        restored->restoreParameters(model->copyParameters());
        restored->applyQueuedParameters();
        for (const auto* m : {model.get(), restored.get()})
        {
            const auto& kernel = CatalogueTest::kernelOf<WhammyKernel>(*m);
            EXPECT_EQ(kernel.harmony, c.harmony)
                << (m == model.get() ? "set" : "restored") << ", case " << &c - cases;
            EXPECT_EQ(kernel.to, c.toe) << (m == model.get() ? "set" : "restored") << ", case " << &c - cases;
            EXPECT_EQ(m->parameterValue(4), c.harmony ? 1.0f : 0.0f);
        }
    }
}

// On two outputs the Double's pan and each Choir voice's pan put the voices between left and right (the
// mix at 100 % leaves the voices alone); the stomps' one output plays them unpanned.
TEST(PitchModels, TheVoicePansPlaceTheVoicesBetweenTwoOutputs)
{
    struct Case
    {
        int index;
        std::vector<std::pair<int, float>> settings; // id, display value
        bool toLeft;
    };
    const Case cases[] = {
        {22, {{3, 100}, {1, -100}}, true},
        {22, {{3, 100}, {1, 100}}, false},
        {24, {{7, 100}, {3, -100}, {4, -100}}, true},
        {24, {{7, 100}, {3, 100}, {4, 100}}, false},
    };
    for (const Case& c : cases)
    {
        auto model = CatalogueTest::bringUp({CatalogueTest::Factory::effect, &Models::effectModelEntry(c.index)},
                                            {.sampleRate = fs, .outputs = 2});
        for (const auto& [id, display] : c.settings)
            model->setParameterNormalized(id, Models::fromDisplayValue(model->parameterDescriptor(id), display));
        auto x = guitarNote(196.0f, 0.4f, int(fs), fs);
        std::vector<float> left(x.size()), right(x.size());
        for (size_t pos = 0; pos + block <= x.size(); pos += block)
        {
            model->applyQueuedParameters();
            model->process({x.data() + pos, x.data() + pos}, {left.data() + pos, right.data() + pos}, block);
        }
        const double near = rms(c.toLeft ? left : right, size_t(0.5f * fs)),
                     far = rms(c.toLeft ? right : left, size_t(0.5f * fs));
        EXPECT_GT(near, 0.5 * rms(x, size_t(0.5f * fs))) << c.index;
        EXPECT_LT(far, 1e-4 * near) << c.index;
    }
}
