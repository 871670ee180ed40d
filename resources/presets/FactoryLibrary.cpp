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
#include <stdexcept>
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

// A rig of default-valued models: the amp, the cabinet and an effect in every other section.
class DefaultRig final : public PresetSource
{
public:
    DefaultRig(int ampIndex, int firstStompIndex) : codes("vantorfull")
    {
        for (int s = 0; s < RigSection::count; ++s)
        {
            indices[size_t(s)] = s == RigSection::amp   ? ampIndex
                                 : s == RigSection::cab ? 0
                                 : s == 0               ? firstStompIndex
                                                        : Models::emptyEffectIndex;
            models[size_t(s)] = s == RigSection::amp   ? Models::createAmpModel(ampIndex)
                                : s == RigSection::cab ? Models::createCabModel()
                                                       : Models::createEffectModel(indices[size_t(s)]);
            if (models[size_t(s)] == nullptr) throw std::runtime_error("a model of the rig is not built");
            models[size_t(s)]->create();
            models[size_t(s)]->resetAllParametersToDefault();
        }
    }
    ~DefaultRig() override
    {
        for (auto& model : models)
            model->destroyKernel();
    }

    int sectionCount() const override { return RigSection::count; }
    Models::ModelBase* modelInSection(int section) const override { return models[size_t(section)].get(); }
    int modelIndexInSection(int section) const override { return indices[size_t(section)]; }
    std::string modelCode(int modelIndex, int section) const override
    {
        const auto code = codes.purchaseCodeForModel(modelIndex, section);
        if (!code) throw std::runtime_error("model " + std::to_string(modelIndex) + " has no gear code");
        return *code;
    }

private:
    GearCodeTables codes;
    std::array<int, RigSection::count> indices{};
    std::array<std::unique_ptr<Models::ModelBase>, RigSection::count> models;
};

struct FactoryPreset
{
    std::string category;
    std::string name;
    int ampIndex;
    int stompIndex;
};

// The built models the standard editions know: the acoustic editions' own gear has no code in them.
std::vector<FactoryPreset> libraryPresets()
{
    const GearCodeTables codes("vantorfull");
    const auto known = [&](const Models::ModelRow& row, int section) {
        return row.isBuilt() && codes.purchaseCodeForModel(row.index, section).has_value();
    };
    std::vector<FactoryPreset> presets;
    int firstAmp = -1;
    const auto families = Models::Catalogue::ampFamilies();
    for (size_t f = 0; f < families.size(); ++f)
        for (const Models::ModelRow& row : families[f])
            if (known(row, RigSection::amp))
            {
                presets.push_back({ampCategories[f], row.typeName, row.index, Models::emptyEffectIndex});
                if (firstAmp < 0 || row.index < firstAmp) firstAmp = row.index;
            }
    for (const auto& family : Models::Catalogue::effectFamilies())
        for (const Models::ModelRow& row : family)
            if (known(row, 0) && row.index != Models::emptyEffectIndex)
                presets.push_back({effectCategory, row.typeName, firstAmp, row.index});
    // Models that show the same name ("Wah") get their class name beside it, so no file replaces another.
    for (FactoryPreset& preset : presets)
    {
        const auto sameName = [&](const FactoryPreset& other) {
            return &other != &preset && other.category == preset.category && other.name == preset.name;
        };
        if (std::any_of(presets.begin(), presets.end(), sameName))
            preset.name += std::string(" (") + (preset.stompIndex != Models::emptyEffectIndex
                                                    ? Models::effectModelEntry(preset.stompIndex).className
                                                    : Models::ampModelEntry(preset.ampIndex).className) +
                           ")";
    }
    return presets;
}

void writePreset(const FactoryPreset& preset, const fs::path& file)
{
    if (!isPlainFileName(preset.name)) throw std::runtime_error("\"" + preset.name + "\" cannot name a file");
    fs::create_directories(file.parent_path());
    XmlUtils::Node tree("singlepreset");
    SinglePreset::writeXml(tree, preset.name, DefaultRig(preset.ampIndex, preset.stompIndex));
    if (!SinglePreset::saveFile(tree, file.string()))
        throw std::runtime_error("cannot write " + file.string());
}

// Builds the folder aside and puts it in place, so a failed build never leaves half a library.
void replaceFolder(const fs::path& partial, const fs::path& target)
{
    fs::remove_all(target);
    fs::rename(partial, target);
}
} // namespace

void writeFactoryLibrary(const std::string& resourceFolder)
{
    const fs::path root(resourceFolder);
    const fs::path presets = root / "Presets.partial", favorites = root / "Favorites.partial";
    fs::remove_all(presets);
    fs::remove_all(favorites);
    int number = 0;
    for (const FactoryPreset& preset : libraryPresets())
    {
        writePreset(preset,
                    presets / PresetsManager::editionPresetPack / preset.category / (preset.name + ".xml"));
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "%02d_", number++);
        writePreset(preset, favorites / PresetsManager::editionPresetPack / preset.category /
                                (prefix + preset.name + ".xml"));
    }
    replaceFolder(presets, root / "Presets");
    replaceFolder(favorites, root / "Favorites");
    std::printf("factory presets in %s: %d\n", resourceFolder.c_str(), number);
}

} // namespace Resources
