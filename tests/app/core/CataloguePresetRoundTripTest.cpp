// Every built model of the catalogue comes back from a preset as it was saved: set away from its
// defaults, saved to a file, loaded into a fresh application, it plays as it did before saving.
#include "testing/CatalogueModels.h"
#include "tests/app/core/RecordingControllers.h"

#include "app/core/GearCodeTables.h"
#include "app/storage/PresetsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace CatalogueTest;

namespace
{
constexpr int block = 256;
constexpr float fs = 48000.0f;

struct CataloguePresetRoundTrip : RecordedCoreTest
{
    // A fresh application of the edition, past the rig's start-up mute.
    AppManager& fresh(const char* edition)
    {
        core.reset();
        AppManager::Environment env = offlineEnvironment();
        env.controllers = std::make_unique<RecordingControllers>();
        AppManager& app = start(edition, std::move(env));
        app.dspBridge().endStartupMute();
        return app;
    }

    // The full edition, or the acoustic one for the models only it knows (it has no gear code for them).
    static const char* editionOf(const BuiltRow& built, int section)
    {
        static const GearCodeTables full("vantorfull");
        const bool known =
            built.factory == Factory::cab || full.purchaseCodeForModel(built.row->index, section);
        return known ? "vantorfull" : "vantoracoustic";
    }

    // Both outputs of the rig for the plucked notes, one after the other.
    std::vector<float> play(AppManager& app)
    {
        const auto x = pluck(int(0.25f * fs), fs);
        std::vector<float> y(2 * x.size()), work(block);
        for (size_t pos = 0; pos + block <= x.size(); pos += block)
        {
            std::copy_n(x.begin() + std::ptrdiff_t(pos), block, work.begin());
            float* inputs[1] = {work.data()};
            float* outputs[2] = {y.data() + pos, y.data() + x.size() + pos};
            app.dspBridge().process(inputs, outputs, 1, 2, block, nullptr);
        }
        return y;
    }

    // The model of the row in its section, engaged, with every knob a third of the way along its shown
    // range, set from the last declared to the first: a model whose knobs act in the order they were set
    // (a mode chosen by the knob set last) is saved as set, not as the declaration order would set it.
    std::vector<float> playSetAway(const BuiltRow& built, int section, const char* edition)
    {
        AppManager& app = fresh(edition);
        if (built.factory != Factory::cab) app.selectModel(built.row->index, Section(section), false);
        app.takeInPendingModels();
        app.apply(ParameterChange::bypass(Section(section), false));
        const Models::ModelBase* model = app.dspBridge().modelInSection(section);
        EXPECT_NE(model, nullptr);
        if (!model) return {};
        const auto& rows = built.row->parameters;
        for (auto p = rows.rbegin(); p != rows.rend(); ++p)
            if (p->id != built.row->bypassId)
                app.apply(ParameterChange::set(
                    {Section(section), ParamId(p->id)},
                    Models::fromDisplayValue(model->parameterDescriptor(p->id),
                                             p->displayMin + (p->displayMax - p->displayMin) / 3.0f)));
        return play(app);
    }
};

// The energy of a - b relative to the energy of a.
double relativeDifference(const std::vector<float>& a, const std::vector<float>& b)
{
    double energy = 1e-30, difference = 0.0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    {
        energy += double(a[i]) * a[i];
        difference += double(a[i] - b[i]) * (a[i] - b[i]);
    }
    return difference / energy;
}
} // namespace

// Models that draw random modulation draw their own in every instance: for them the loaded rig differs
// from the saved one by no more than two rigs set up alike differ.
TEST_F(CataloguePresetRoundTrip, EveryBuiltModelPlaysAsItWasSaved)
{
    const std::string file = path("roundtrip.xml");
    for (const BuiltRow& built : builtRows())
    {
        const int section = built.factory == Factory::effect ? 0
                            : built.factory == Factory::amp  ? int(RigSection::amp)
                                                             : int(RigSection::cab);
        const char* edition = editionOf(built, section);
        const auto saved = playSetAway(built, section, edition);
        ASSERT_TRUE(PresetsManager::shared()->saveToFile(file)) << built.label();
        AppManager& loaded = fresh(edition);
        ASSERT_TRUE(PresetsManager::shared()->loadFromFile(file, false)) << built.label();
        loaded.takeInPendingModels();
        const double difference = relativeDifference(saved, play(loaded));
        if (difference == 0.0) continue;
        const double alike = relativeDifference(saved, playSetAway(built, section, edition));
        EXPECT_LE(difference, 2.0 * alike) << built.label() << ": " << difference << " against " << alike;
    }
}
