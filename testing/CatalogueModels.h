#pragma once

#include "dsp/blocks/pack/ResourcePack.h"
#include "dsp/engine/ModelFactories.h"
#include "dsp/engine/models/KernelModel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

// The built rows of the model catalogue and how the rig engine brings one of
// their models up, for the catalogue's tests and benchmark.
namespace CatalogueTest
{

enum class Factory
{
    effect,
    amp,
    cab,
};

struct BuiltRow
{
    Factory factory;
    const Models::ModelRow* row;
    bool outsideCatalogue = false; // a row of a test's own, made by its maker rather than found by index

    // "amp_14_QV_Dual": the factory, the index and the type name in letters, digits and underscores.
    std::string label() const
    {
        std::string text = factory == Factory::effect ? "effect_" : factory == Factory::amp ? "amp_" : "cab_";
        text += std::to_string(row->index) + "_" + row->typeName;
        std::replace_if(
            text.begin(), text.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return text;
    }
    std::unique_ptr<Models::ModelBase> make() const
    {
        if (outsideCatalogue) return row->make(*row);
        switch (factory)
        {
        case Factory::effect:
            return Models::createEffectModel(row->index);
        case Factory::amp:
            return Models::createAmpModel(row->index);
        case Factory::cab:
            break;
        }
        return Models::createCabModel();
    }
};

// Every built row of both factories, then the cabinet.
inline std::vector<BuiltRow> builtRows()
{
    std::vector<BuiltRow> rows;
    for (int i = 0; i < Models::effectModelCount; ++i)
        if (Models::effectModelEntry(i).isBuilt()) rows.push_back({Factory::effect, &Models::effectModelEntry(i)});
    for (int i = 0; i < Models::ampModelCount; ++i)
        if (Models::ampModelEntry(i).isBuilt()) rows.push_back({Factory::amp, &Models::ampModelEntry(i)});
    rows.push_back({Factory::cab, &Models::cabModelEntry()});
    return rows;
}

// The rig engine's defaults.
struct RigSetup
{
    float sampleRate = 48000.0f;
    int maxBlock = 256;
    bool oversampling = true;
    bool fullQuality = true;
    bool lowPower = false;
    int outputs = 1; // a restartable model's kernel prepared for this many outputs
};

// A model of the row, brought up in the rig engine's calling order with its
// parameters at their defaults and applied, engaged as a section plays it.
inline std::unique_ptr<Models::ModelBase> bringUp(const BuiltRow& built, const RigSetup& setup = {})
{
    auto model = built.make();
    model->setModelIndex(built.row->index);
    model->setLowPower(setup.lowPower);
    model->create();
    if (built.factory == Factory::amp) model->setFullQuality(setup.fullQuality);
    model->prepare();
    if (setup.outputs != 1) model->restartKernel(1, setup.outputs);
    model->setSampleRate(setup.sampleRate);
    model->setMaxBlockSize(setup.maxBlock);
    model->setOversampling(setup.oversampling);
    model->reset();
    model->setTempo(120.0f);
    model->resetAllParametersToDefault();
    model->setParameterNormalized(model->bypassParameterId(), 0.0f);
    model->applyQueuedParameters();
    return model;
}

// Three plucked notes a fourth apart, decaying, each with a short noise burst
// at its attack so that the whole band is played.
inline std::vector<float> pluck(int frames, float sampleRate)
{
    std::vector<float> x(size_t(frames), 0.0f);
    uint32_t noise = 12345u;
    for (int note = 0; note < 3; ++note)
    {
        const float hz = 110.0f * std::pow(2.0f, float(note * 5) / 12.0f);
        for (int i = note * frames / 3; i < frames; ++i)
        {
            const float t = float(i - note * frames / 3) / sampleRate;
            noise = noise * 1664525u + 1013904223u;
            const float burst = (float(noise >> 8) / float(1u << 24) - 0.5f) * std::exp(-400.0f * t);
            x[size_t(i)] += (0.3f * std::sin(2.0f * std::numbers::pi_v<float> * hz * t) + 0.2f * burst) *
                            std::exp(-3.0f * t);
        }
    }
    return x;
}

// Plays silence through the model until the rebuilds its settings scheduled
// are done, then resets it: what follows depends on its settings alone.
inline void settle(Models::ModelBase& model, int maxBlock)
{
    std::vector<float> silence(static_cast<size_t>(maxBlock), 0.0f), out = silence;
    for (int done = 0; done < 3 * 4096; done += maxBlock)
    {
        model.applyQueuedParameters();
        model.process({silence.data(), silence.data()}, {out.data(), out.data()}, maxBlock);
    }
    model.reset();
}

// Plays x through the model in blocks of 256 frames, applying its queued parameters before each.
inline std::vector<float> playInBlocks(Models::ModelBase& model, std::vector<float> x)
{
    std::vector<float> y(x.size());
    for (size_t pos = 0; pos < x.size(); pos += 256)
    {
        const int n = int(std::min<size_t>(256, x.size() - pos));
        model.applyQueuedParameters();
        model.process({x.data() + pos, x.data() + pos}, {y.data() + pos, y.data() + pos}, n);
    }
    return y;
}

// The kernel of a model that drives one.
template <typename Kernel> const Kernel& kernelOf(const Models::ModelBase& model)
{
    return *dynamic_cast<const Models::KernelModel<Kernel>&>(model).dsp();
}

inline void registerBuiltPack()
{
#ifdef VANTOR_PACK_FILE
    QN::VNK::Pak::registerPackFile(VANTOR_PACK_FILE);
#endif
}

} // namespace CatalogueTest
