#pragma once

#include "dsp/engine/DspBridge.h"
#include "dsp/engine/io/OfflineAudioIO.h"
#include "dsp/engine/models/Empty.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Test doubles for the rig engine: a model that scales its input, records the
// buffers it ran on and can latch into a non-finite state, factories that make
// them, a recording delegate and a pitch engine that records its slots.
namespace RigTest
{

inline int liveModels = 0;

class FakeModel final : public Models::ModelBase
{
public:
    static constexpr int levelId = 0;
    static constexpr int bypassId = 1;
    static constexpr int cabId = 2;
    static constexpr int tiltId = 2; // the Wah's tilt switch (effects have no cabinet link)

    FakeModel(std::string type, float scale, float bypassDefault, float cabDefault = -1.0f,
              const Models::ModelRow* row = nullptr)
        : ModelBase(row), typeName(std::move(type)), gain(scale), bypassDefaultValue(bypassDefault),
          cabDefaultValue(cabDefault)
    {
        ++liveModels;
    }
    ~FakeModel() override { --liveModels; }

    std::string_view name() const override { return typeName; }
    void create() override
    {
        addKnobParameter(levelId, "Level", "%02.1f", Models::kindLinear, 5.0f, 0.0f, 10.0f, 0.0f, 1.0f);
        addSwitchParameter(bypassId, "Bypass", bypassDefaultValue);
        if (cabDefaultValue >= 0.0f) addCabModelParameter(cabId, cabDefaultValue);
        if (tiltSwitchId() == tiltId) addSwitchParameter(tiltId, "Tilt", 0.0f);
    }
    void destroyKernel() override {}
    void prepare() override {}
    void releaseResources() override {}
    void reset() override
    {
        ++resets;
        latched = false;
    }
    void setSampleRate(float) override
    {
        if (onSampleRate) onSampleRate();
    }
    void setMaxBlockSize(int) override
    {
        if (onMaxBlockSize) onMaxBlockSize();
    }
    // A non-finite input sample latches the model: it outputs NaN until reset,
    // as a filter whose state took the value would.
    void process(Models::ChannelPair input, Models::ChannelPair output, int frames) override
    {
        lastIn = input.left;
        lastOut = output.left;
        for (int i = 0; i < frames; ++i)
        {
            latched = latched || !std::isfinite(input.left[i]);
            output.left[i] = latched ? std::numeric_limits<float>::quiet_NaN() : input.left[i] * gain;
        }
    }
    int bypassParameterId() const override { return bypassId; }
    int cabParameterId() const override { return cabDefaultValue >= 0.0f ? cabId : -1; }
    // As the cabinet's parameter 0 holds its row, the fake cabinet's does.
    bool holdsPlainNumber(int id) const override
    {
        return (typeName == "Cab" && id == levelId) || ModelBase::holdsPlainNumber(id);
    }
    void setPitchEngineSlot(int slot) override { pitchSlot = slot; }
    void tempoChanged() override { ++tempoChanges; }
    void setOversampling(bool) override
    {
        if (onOversampling) onOversampling();
    }

    std::string typeName;
    float gain;
    float bypassDefaultValue;
    float cabDefaultValue;
    int pitchSlot = -1;
    int resets = 0;
    int tempoChanges = 0;
    bool latched = false;
    const float* lastIn = nullptr;
    const float* lastOut = nullptr;
    std::function<void()> onOversampling;
    std::function<void()> onSampleRate;
    std::function<void()> onMaxBlockSize;
};

// The rows of the fake effects with flags: a tilt-capable "Wah", a heavy effect and a pitch model.
inline constexpr Models::ModelRow fakeWahRow{.index = 4, .flags = {.tiltSwitchId = FakeModel::tiltId}};
inline constexpr Models::ModelRow fakeHeavyRow{.index = 24, .flags = {.heavyCpu = true}};
inline constexpr Models::ModelRow fakePitchRow{.index = 30, .flags = {.pitchType = 1}};

// Effect index i scales by (i + 2), is active (not bypassed) by default; 11 is
// the empty effect; indices from 50 are not built. Index 30 is a pitch model,
// index 24 a heavy one, index 4 a tilt-capable "Wah". Amp index i scales by 10
// and links cabinet i.
inline ModelFactorySet fakeFactories()
{
    ModelFactorySet set;
    set.effect = [](int index) -> std::unique_ptr<Models::ModelBase>
    {
        if (index == 11) return std::make_unique<Models::Empty>();
        if (index < 0 || index >= 50) return nullptr;
        const Models::ModelRow* row = index == 4    ? &fakeWahRow
                                      : index == 24 ? &fakeHeavyRow
                                      : index == 30 ? &fakePitchRow
                                                    : nullptr;
        return std::make_unique<FakeModel>(index == 4 ? "Wah" : "Fx" + std::to_string(index), float(index + 2),
                                           0.0f, -1.0f, row);
    };
    set.amp = [](int index) -> std::unique_ptr<Models::ModelBase>
    {
        if (index < 0 || index >= 10) return nullptr;
        return std::make_unique<FakeModel>("Amp" + std::to_string(index), 10.0f, 0.0f, float(index));
    };
    set.cab = []
    {
        auto cab = std::make_unique<FakeModel>("Cab", 1.0f, 0.0f);
        return std::unique_ptr<Models::ModelBase>(std::move(cab));
    };
    return set;
}

inline FakeModel* fake(Models::ModelBase* model)
{
    return dynamic_cast<FakeModel*>(model);
}

class RecordingDelegate final : public DspBridgeDelegate
{
public:
    void bufferSizeChanged(AudioIOBase&) override { events.push_back("bufferSize"); }
    void routeChanged(AudioIOBase&) override { events.push_back("route"); }
    void interAppChanged() override {}
    void accelerometerStatusChanged(bool on) override { tilt.push_back(on); }
    void monitorSettingChanged() override { events.push_back("monitor"); }
    void noFeedbackSettingChanged() override { events.push_back("noFeedback"); }
    void blockStarted(float* const*, float* const*, int, int, int, const AudioTimeStamp*) override {}
    std::string codeForModel(int modelIndex, int section) override
    {
        return "code" + std::to_string(modelIndex) + "@" + std::to_string(section);
    }
    int modelIdForCode(const std::string& code, int) override
    {
        const auto found = codes.find(code);
        return found == codes.end() ? -1 : found->second;
    }
    void modelLoaded(int section) override { loaded.push_back(section); }
    void parameterChanged(ParameterRef parameter) override
    {
        changed.emplace_back(index(parameter.section), parameter.id.value);
    }
    void presetApplied() override { ++presets; }
    double sessionSampleRate() override { return sessionRate; }

    std::map<std::string, int> codes;
    std::vector<std::string> events;
    std::vector<bool> tilt;
    std::vector<int> loaded;
    std::vector<std::pair<int, int>> changed;
    int presets = 0;
    double sessionRate = 44100.0;
};

class RecordingPitchEngine final : public RigParts::PitchEnginePart
{
public:
    void initialise() override {}
    void setSampleRate(float) override {}
    void setBlockSize(int frames) override { blockSize = frames; }
    void setFxSlot(int slot, int type) override { slots.emplace_back(slot, type); }
    void release() override {}
    PitchEngine* host() override { return nullptr; }

    int blockSize = 0;
    std::vector<std::pair<int, int>> slots;
};

// A rig on an offline audio layer with the fake factories, past its start-up mute.
struct Rig
{
    explicit Rig(int block = 64, RigParts::Set parts = {})
    {
        auto layer = std::make_unique<OfflineAudioIO>(44100, block);
        audio = layer.get();
        bridge = std::make_unique<DspBridge>(std::move(layer), std::move(parts), fakeFactories());
        bridge->setDelegate(&delegate);
        input.assign(size_t(block), 0.0f);
        for (int i = 0; i < block; ++i)
            input[size_t(i)] = 0.01f * float(i + 1);
        for (auto& out : output)
            out.assign(size_t(block), 0.0f);
    }

    // Runs one block of `frames` (default: the whole block) through the callback.
    void run(int frames = -1)
    {
        frames = frames < 0 ? int(input.size()) : frames;
        work = input;
        float* inputs[1] = {work.data()};
        float* outputs[2] = {output[0].data(), output[1].data()};
        bridge->process(inputs, outputs, 1, 2, frames, nullptr);
    }

    void skipStartupMute()
    {
        while (outputsAreSilentAfterRun())
        {
        }
    }
    bool outputsAreSilentAfterRun()
    {
        run();
        return std::all_of(output[0].begin(), output[0].end(), [](float v) { return v == 0.0f; });
    }

    OfflineAudioIO* audio = nullptr;
    RecordingDelegate delegate;
    std::unique_ptr<DspBridge> bridge;
    std::vector<float> input;
    std::vector<float> work;
    std::array<std::vector<float>, 2> output;
};

} // namespace RigTest
