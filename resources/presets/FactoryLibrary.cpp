#include "resources/presets/FactoryLibrary.h"

#include "app/core/GearCodeTables.h"
#include "app/storage/PathString.h"
#include "app/storage/PresetsManager.h"
#include "app/storage/SinglePreset.h"
#include "dsp/engine/ModelBase.h"
#include "dsp/engine/ModelFactories.h"
#include "dsp/engine/ModelFactorySet.h"
#include "dsp/engine/PresetSource.h"
#include "dsp/engine/models/Catalogue.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace Resources
{
namespace
{
namespace fs = std::filesystem;

// The category of each amp family, in the order of Catalogue::ampFamilies.
constexpr std::array<const char*, 6> ampCategories{"Stage",         "American",  "British Crunch",
                                                   "British Chime", "High Gain", "Bass and Acoustic"};
constexpr const char* effectCategory = "Effects";
constexpr const char* soundCategory = "Sounds";

// A parameter a preset sets, by the name its model shows, in display units.
struct Setting
{
    const char* parameter;
    float value;
};

// A model in a section of a preset and what it changes from its defaults; an effect is engaged.
struct Placement
{
    int section;
    int index;
    std::vector<Setting> settings;
};

struct FactoryPreset
{
    std::string category;
    std::string name;
    std::vector<Placement> models; // the amp and the engaged effects; the cabinet stays at its defaults
};

void setParameter(Models::ModelBase& model, const Setting& setting)
{
    for (int position = 0; position < model.parameterCount(); ++position)
    {
        const int id = model.parameterIdAt(position);
        const Models::ParameterDescriptor d = model.parameterDescriptor(id);
        if (std::string_view(d.name) != setting.parameter) continue;
        if (setting.value < d.displayMin || setting.value > d.displayMax)
            throw std::runtime_error(std::string(model.name()) + " " + d.name + " takes " +
                                     std::to_string(d.displayMin) + ".." + std::to_string(d.displayMax));
        model.setParameterNormalized(id, Models::fromDisplayValue(d, setting.value));
        return;
    }
    throw std::runtime_error(std::string(model.name()) + " has no parameter " + setting.parameter);
}

// An effect's own default is bypassed: a preset that holds it plays it.
void engage(Models::ModelBase& model)
{
    const int id = model.bypassParameterId();
    model.setParameterNormalized(id, Models::fromDisplayValue(model.parameterDescriptor(id), 0.0f));
}

// The rig of a preset: its models at their defaults and its settings, every other effect section empty;
// its sections named by the gear codes of one edition.
class PresetRig final : public PresetSource
{
public:
    PresetRig(const FactoryPreset& preset, const GearCodeTables& editionCodes) : codes(editionCodes)
    {
        indices.fill(Models::emptyEffectIndex);
        indices[RigSection::cab] = 0;
        for (const Placement& placement : preset.models)
            indices[size_t(placement.section)] = placement.index;
        for (int s = 0; s < RigSection::count; ++s)
        {
            const int index = indices[size_t(s)];
            models[size_t(s)] = s == RigSection::amp   ? Models::createAmpModel(index)
                                : s == RigSection::cab ? Models::createCabModel()
                                                       : Models::createEffectModel(index);
            if (models[size_t(s)] == nullptr) throw std::runtime_error("a model of the rig is not built");
            models[size_t(s)]->create();
            models[size_t(s)]->resetAllParametersToDefault();
        }
        for (const Placement& placement : preset.models)
        {
            Models::ModelBase& model = *models[size_t(placement.section)];
            if (placement.section != RigSection::amp) engage(model);
            for (const Setting& setting : placement.settings)
                setParameter(model, setting);
        }
    }
    ~PresetRig() override
    {
        for (auto& model : models)
            model->destroyKernel();
    }

    int sectionCount() const override { return RigSection::count; }
    Models::ModelBase* modelInSection(int section) const override { return models[size_t(section)].get(); }
    int modelIndexInSection(int section) const override { return indices[size_t(section)]; }
    // An edition that knows no cabinet (the acoustic ones) names none, as the program writes it.
    std::string modelCode(int modelIndex, int section) const override
    {
        const auto code = codes.purchaseCodeForModel(modelIndex, section);
        if (!code && section == RigSection::cab && !codes.purchaseCodeForModel(0, section)) return "";
        if (!code) throw std::runtime_error("model " + std::to_string(modelIndex) + " has no gear code");
        return *code;
    }

private:
    const GearCodeTables& codes;
    std::array<int, RigSection::count> indices{};
    std::array<std::unique_ptr<Models::ModelBase>, RigSection::count> models;
};

// The built row of a family list with this class name.
template <size_t families>
int builtModel(const std::array<std::span<const Models::ModelRow>, families>& list,
               std::string_view className)
{
    for (const auto& family : list)
        for (const Models::ModelRow& row : family)
            if (row.className == className && row.isBuilt()) return row.index;
    throw std::runtime_error("no built model " + std::string(className));
}

int builtAmp(std::string_view className)
{
    return builtModel(Models::Catalogue::ampFamilies(), className);
}

int builtEffect(std::string_view className)
{
    return builtModel(Models::Catalogue::effectFamilies(), className);
}

constexpr int firstStomp = 0, secondStomp = 1, firstPost = 6, secondPost = 7;

// The sounds named for what they are, each a whole rig of built models set for a DI at -12 dBFS peak; an
// edition gets those whose gear it knows.
std::vector<FactoryPreset> soundPresets()
{
    constexpr int amp = RigSection::amp;
    const auto sound = [](const char* name, std::vector<Placement> models) {
        return FactoryPreset{soundCategory, name, std::move(models)};
    };
    return {
        sound("Clean", {{amp, builtAmp("Clean"), {{"Volume", 3}}},
                        {firstStomp, builtEffect("Compressor"), {{"Output", 4.5f}}},
                        {firstPost, builtEffect("Chorus"), {}},
                        {secondPost, builtEffect("Reverb"), {}}}),
        sound("Crunch", {{amp, builtAmp("Crunch"), {{"Volume", 3.5f}}},
                         {firstStomp, builtEffect("Overdrive"), {{"Level", 4.5f}}},
                         {secondPost, builtEffect("Reverb"), {}}}),
        sound("Lead", {{amp, builtAmp("Lead"), {{"Volume", 3.5f}}},
                       {firstStomp, builtEffect("VarroBooster"), {{"Level", 10}}},
                       {firstPost, builtEffect("Delay"), {}},
                       {secondPost, builtEffect("Reverb"), {}}}),
        sound("High Gain", {{amp, builtAmp("Metal"), {{"Volume", 4}}},
                            {firstStomp, builtEffect("VarroGate"), {}},
                            {secondStomp, builtEffect("VarroBooster"), {}},
                            {secondPost, builtEffect("Reverb"), {}}}),
        sound("Bass", {{amp, builtAmp("Bass"), {{"Volume", 2}}},
                       {firstStomp, builtEffect("Compressor"), {{"Output", 4.5f}}},
                       {firstPost, builtEffect("GraphicEQ"), {{"100Hz", 4}, {"3.2kHz", -3}, {"6.4kHz", -6}}}}),
        sound("Acoustic", {{amp, builtAmp("Clean"), {{"Volume", 3.5f}}},
                           {firstStomp, builtEffect("AcousticSimulator"), {}},
                           {secondPost, builtEffect("Reverb"), {}}}),
        // The acoustic editions' own: a tube acoustic amp, its reverb slot on, after a compressor.
        sound("Acoustic", {{amp, builtAmp("AcousticTube"), {{"Volume", 6}}},
                           {firstStomp, builtEffect("AcousticCompressor"), {}},
                           {firstPost, builtEffect("AcousticGraphicEQ"), {{"100Hz", -4}, {"3.2kHz", 3}}}}),
    };
}

// The settings an effect preset changes, for the effects whose defaults leave a guitar as it was: flat
// equalisers, a gate, de-esser and morph that a plucked DI passes untouched, echoes and a reverb too low
// to hear over the amp, and a pitch pedal in bend mode at its heel.
std::vector<Setting> effectPresetSettings(std::string_view className)
{
    static const std::map<std::string_view, std::vector<Setting>> settings{
        {"TobrinSelk30EQ", {{"100Hz", -6}, {"800Hz", 6}, {"1kHz", 6}, {"1.25kHz", 6}}},
        {"GraphicEQ", {{"100Hz", -6}, {"800Hz", 6}}},
        {"SixBandEQ", {{"100Hz", -6}, {"800Hz", 6}}},
        {"ParametricEQ", {{"Gain", 6}}},
        {"PreEQ3", {{"Gain", 6}}},
        {"DeEsser", {{"Mode", 10}, {"Type", 1}}},
        {"VarroGate", {{"Level", 8}}},
        {"Morph", {{"X", 0.8f}}},
        {"Whammy", {{"Pedal", 10}}},
        {"Reverb", {{"Level", 5}}},
        {"TamberDelay", {{"Level", 6}}},
        {"HaldenYearnal", {{"Level", 8}, {"Feedback", 4}}},
    };
    const auto found = settings.find(className);
    return found != settings.end() ? found->second : std::vector<Setting>{};
}

// One preset per built amp an edition knows and one per built effect, engaged in the first stomp before
// the first of those amps; then the sounds.
std::vector<FactoryPreset> libraryPresets(const GearCodeTables& codes)
{
    const auto known = [&](const Models::ModelRow& row, int section)
    { return row.isBuilt() && codes.purchaseCodeForModel(row.index, section).has_value(); };
    std::vector<FactoryPreset> presets;
    int firstAmp = -1;
    const auto families = Models::Catalogue::ampFamilies();
    for (size_t f = 0; f < families.size(); ++f)
        for (const Models::ModelRow& row : families[f])
            if (known(row, RigSection::amp))
            {
                presets.push_back({ampCategories[f], row.typeName, {{RigSection::amp, row.index, {}}}});
                if (firstAmp < 0 || row.index < firstAmp) firstAmp = row.index;
            }
    for (const auto& family : Models::Catalogue::effectFamilies())
        for (const Models::ModelRow& row : family)
            if (known(row, firstStomp) && row.index != Models::emptyEffectIndex)
                presets.push_back({effectCategory,
                                   row.typeName,
                                   {{RigSection::amp, firstAmp, {}},
                                    {firstStomp, row.index, effectPresetSettings(row.className)}}});
    // Models that show the same name ("Wah") get their class name beside it, so no file replaces another.
    for (FactoryPreset& preset : presets)
    {
        const auto sameName = [&](const FactoryPreset& other)
        { return &other != &preset && other.category == preset.category && other.name == preset.name; };
        if (std::any_of(presets.begin(), presets.end(), sameName))
        {
            const Placement& named = preset.models.back();
            preset.name +=
                std::string(" (") +
                (named.section == RigSection::amp ? Models::ampModelEntry(named.index).className
                                                  : Models::effectModelEntry(named.index).className) +
                ")";
        }
    }
    const auto knownPlacement = [&](const Placement& placement)
    { return codes.purchaseCodeForModel(placement.index, placement.section).has_value(); };
    for (FactoryPreset& sound : soundPresets())
        if (std::ranges::all_of(sound.models, knownPlacement)) presets.push_back(std::move(sound));
    return presets;
}

void writePreset(const FactoryPreset& preset, const GearCodeTables& codes, const fs::path& file)
{
    if (!isPlainFileName(preset.name)) throw std::runtime_error("\"" + preset.name + "\" cannot name a file");
    fs::create_directories(file.parent_path());
    XmlUtils::Node tree("singlepreset");
    SinglePreset::writeXml(tree, preset.name, PresetRig(preset, codes));
    if (!SinglePreset::saveFile(tree, file.string()))
        throw std::runtime_error("cannot write " + file.string());
}

// Builds the folder aside and puts it in place, so a failed build never leaves half a library.
void replaceFolder(const fs::path& partial, const fs::path& target)
{
    fs::remove_all(target);
    fs::rename(partial, target);
}

// The library of one edition: the gear codes its presets are written with and the folders it goes in.
struct EditionLibrary
{
    const char* edition;
    const char* presetsFolder;
    const char* favoritesFolder;
};
constexpr EditionLibrary editionLibraries[] = {{"vantorfull", "Presets", "Favorites"},
                                               {"vantoracousticfull", "PresetsAcoustic", "FavoritesAcoustic"}};

void writeEditionLibrary(const fs::path& root, const EditionLibrary& library)
{
    const GearCodeTables codes(library.edition);
    const fs::path presets = root / (std::string(library.presetsFolder) + ".partial"),
                   favorites = root / (std::string(library.favoritesFolder) + ".partial");
    fs::remove_all(presets);
    fs::remove_all(favorites);
    int number = 0;
    for (const FactoryPreset& preset : libraryPresets(codes))
    {
        writePreset(preset, codes,
                    presets / PresetsManager::editionPresetPack / preset.category / (preset.name + ".xml"));
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "%02d_", number++);
        writePreset(preset, codes,
                    favorites / PresetsManager::editionPresetPack / preset.category /
                        (prefix + preset.name + ".xml"));
    }
    replaceFolder(presets, root / library.presetsFolder);
    replaceFolder(favorites, root / library.favoritesFolder);
    std::printf("factory presets of %s in %s: %d\n", library.edition, root.c_str(), number);
}
} // namespace

void writeFactoryLibrary(const std::string& resourceFolder)
{
    for (const EditionLibrary& library : editionLibraries)
        writeEditionLibrary(fs::path(resourceFolder), library);
}

} // namespace Resources
