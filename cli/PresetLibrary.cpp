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
        const int categories = int(manager.categoriesForFactoryPack(pack).size());
        for (int category = 0; category < categories; ++category)
        {
            const auto names = manager.presetsForFactoryPack(pack, category);
            for (int preset = 0; preset < int(names.size()); ++preset)
                if (names[size_t(preset)] == nameOrFile)
                    return manager.factoryPresetPath(preset, category, pack);
        }
    }
    for (int category = 0; category < int(PresetsManager::userCategories().size()); ++category)
    {
        const auto names =
            PresetsManager::userPresetsForCategory(category).value_or(std::vector<std::string>{});
        for (int preset = 0; preset < int(names.size()); ++preset)
            if (names[size_t(preset)] == nameOrFile)
                return PresetsManager::pathForUserPreset(preset, category);
    }
    return std::nullopt;
}

bool applyNamedPreset(AppManager& core, const std::string& nameOrFile, std::string& error)
{
    const auto file = findPresetFile(nameOrFile);
    if (!file)
    {
        error = "no preset or file '" + nameOrFile + "'";
        return false;
    }
    RigPresetDelegate delegate(core);
    PresetsManager manager;
    manager.setDelegate(&delegate);
    const bool read = manager.loadFromFile(*file, false);
    for (const std::string& problem : delegate.problems())
        std::fprintf(stderr, "vantor: preset '%s': %s\n", nameOrFile.c_str(), problem.c_str());
    if (!read) error = "'" + *file + "' is not a preset document";
    return read;
}

} // namespace cli
