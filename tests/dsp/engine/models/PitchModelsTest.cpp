// The pitch models in the rig: one shared engine, each model running its own slot's effect once a block.
#include "dsp/engine/DspBridge.h"
#include "dsp/engine/io/OfflineAudioIO.h"
#include "dsp/engine/models/PitchEngineRigPart.h"
#include "tests/dsp/effects/EffectTestSupport.h"
#include "tests/dsp/engine/models/CatalogueModels.h"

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
        rig.bridge->setBypassInSection(s, 0);
    const auto x = guitarNote(440.0f * 1.0174797f, 0.3f, int(3 * fs), fs); // 30 cents sharp
    const auto y = rig.play(x);
    EXPECT_EQ(engine.trackedFrames(), int64_t(x.size() / block * block)); // whole blocks were played
    EXPECT_NEAR(cents(peakFrequency(y, 880.0, fs, size_t(1.5f * fs)), 880.0), 0.0, 10.0);
    EXPECT_EQ(engine.refusedRequests(), 0);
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
    rig.bridge->setBypassInSection(2, 0);
    const auto x = guitarNote(196.0f, 0.3f, 8 * block, fs);
    EXPECT_EQ(rig.play(x), x);
}
