// vantor presets: the factory and user preset library; `vantor presets save` stores a rig as a user preset.
#include "cli/Command.h"
#include "cli/PresetLibrary.h"
#include "cli/RigOptions.h"
#include "cli/RigRender.h"

#include "app/storage/PresetsManager.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr const char* usage =
    "usage: vantor presets\n"
    "       vantor presets save NAME [--category NAME] [rig options of vantor render]";

void printFactoryLibrary()
{
    PresetsManager manager;
    manager.updateFactoryPacks();
    std::printf("factory presets (%s):\n", PresetsManager::factoryPresetsDirectory().c_str());
    for (int pack = 0; pack < int(manager.factoryPacks().size()); ++pack)
    {
        const auto categories = manager.categoriesForFactoryPack(pack);
        for (int category = 0; category < int(categories.size()); ++category)
            for (const std::string& name : manager.presetsForFactoryPack(pack, category))
                std::printf("  %s / %s / %s\n", manager.factoryPacks()[size_t(pack)].c_str(),
                            categories[size_t(category)].c_str(), name.c_str());
    }
}

void printUserLibrary()
{
    std::printf("user presets (%s):\n", PresetsManager::userPresetsDirectory().c_str());
    const auto categories = PresetsManager::userCategories();
    for (int category = 0; category < int(categories.size()); ++category)
        for (const std::string& name :
             PresetsManager::userPresetsForCategory(category).value_or(std::vector<std::string>{}))
            std::printf("  %s / %s\n", categories[size_t(category)].c_str(), name.c_str());
}

// The index of the user category, made when missing; -1 after the manager said why it cannot be.
int userCategoryIndex(const std::string& name)
{
    if (!PresetsManager::userCategoryExists(name) && !PresetsManager::saveUserCategory(name)) return -1;
    const auto categories = PresetsManager::userCategories();
    const auto found = std::find(categories.begin(), categories.end(), name);
    return found == categories.end() ? -1 : int(found - categories.begin());
}

int save(std::vector<std::string> args)
{
    std::string category = cli::defaultUserCategory;
    for (auto it = args.begin(); it != args.end(); ++it)
        if (*it == "--category" && it + 1 != args.end())
        {
            category = *(it + 1);
            args.erase(it, it + 2);
            break;
        }
    cli::RigOptions options;
    options.command = "presets save";
    if (!cli::parseRigArguments(args, 1, options)) return 2;
    const auto core = cli::startOfflineCore(48000.0, options.blockSize, !options.empty, true);
    if (!cli::buildRig(*core, options)) return 2;

    // The preset is stored through the core's preset bridge, once older user presets are converted.
    core->waitForConversions();
    const std::string& name = options.files[0];
    const int index = userCategoryIndex(category);
    const bool saved = index >= 0 && PresetsManager::saveUserPreset(name, index);
    if (!saved)
    {
        std::fprintf(stderr, "vantor presets save: '%s' was not saved in '%s'\n", name.c_str(),
                     category.c_str());
        return 1;
    }
    const std::string path = PresetsManager::pathForUserCategory(index) + "/" + name + ".xml";
    std::printf("saved %s\nrig:\n%s", path.c_str(), cli::describeRig(core->dspBridge()).c_str());
    return 0;
}

int runPresets(const std::vector<std::string>& args)
{
    if (args.empty())
    {
        printFactoryLibrary();
        printUserLibrary();
        return 0;
    }
    if (args[0] == "save" && args.size() > 1) return save({args.begin() + 1, args.end()});
    return cli::refuseArguments("presets", args);
}

const cli::Registration registration{
    {"presets", "list the factory and user presets; save NAME [rig options]: store a rig as a user preset",
     &runPresets, usage}};
} // namespace
