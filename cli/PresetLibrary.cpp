#include "cli/PresetLibrary.h"

#include "app/storage/PresetsManager.h"
#include "cli/RigPresetDelegate.h"

#include <cstdio>
#include <filesystem>

namespace cli
{

std::optional<std::string> findPresetFile(const std::string& nameOrFile)
{
    std::error_code error;
    if (std::filesystem::is_regular_file(nameOrFile, error)) return nameOrFile;
    PresetsManager manager;
    manager.updateFactoryPacks();
    for (int pack = 0; pack < int(manager.factoryPacks().size()); ++pack)
    {
        const auto categories = manager.categoriesForFactoryPack(pack);
        for (int category = 0; category < int(categories.size()); ++category)
            for (const std::string& name : manager.presetsForFactoryPack(pack, category))
                if (name == nameOrFile)
                    return PresetsManager::factoryPresetsDirectory() + "/" +
                           manager.factoryPacks()[size_t(pack)] + "/" + categories[size_t(category)] + "/" +
                           name + ".xml";
    }
    for (int category = 0; category < int(PresetsManager::userCategories().size()); ++category)
        for (const std::string& name :
             PresetsManager::userPresetsForCategory(category).value_or(std::vector<std::string>{}))
            if (name == nameOrFile)
                return PresetsManager::pathForUserCategory(category) + "/" + name + ".xml";
    return std::nullopt;
}

bool applyNamedPreset(DspBridge& rig, const std::string& nameOrFile, std::string& error)
{
    const auto file = findPresetFile(nameOrFile);
    if (!file)
    {
        error = "no preset or file '" + nameOrFile + "'";
        return false;
    }
    RigPresetDelegate delegate(rig);
    PresetsManager manager;
    manager.setDelegate(&delegate);
    const bool read = manager.loadFromFile(*file, false);
    for (const std::string& problem : delegate.problems())
        std::fprintf(stderr, "vantor: preset '%s': %s\n", nameOrFile.c_str(), problem.c_str());
    if (!read) error = "'" + *file + "' is not a preset document";
    return read;
}

} // namespace cli
