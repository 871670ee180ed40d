/*
 * Gathers the factory and user presets into one flat list and picks from it by name, with as much
 * of LIBRARY/CATEGORY/NAME as the user gives. findPreset and findPresetFile share pickOne, which
 * demands a single match and otherwise explains itself through `error`; applyNamedPreset loads the
 * file found into the core through a delegate. Each lookup by name builds the list anew, so no
 * list is kept between calls.
 */
#include "cli/PresetLibrary.h"

#include "app/core/ProductInformation.h"
#include "app/storage/PresetsManager.h"
#include "cli/RigPresetDelegate.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace cli
{
namespace
{
constexpr const char* factoryWord = "factory";
constexpr const char* userWord = "user";

// There is one part even for an empty name, and a slash at the end adds an empty last part:
// "user/Clean" gives "user" and "Clean", "user/" gives "user" and "".
std::vector<std::string> partsOf(const std::string& name)
{
    std::vector<std::string> parts(1);
    for (const char c : name)
        if (c == '/')
            parts.emplace_back();
        else
            parts.back() += c;
    return parts;
}

// Whether the parts of a name (NAME, LIBRARY/NAME or LIBRARY/CATEGORY/NAME) pick the preset.
bool picks(const std::vector<std::string>& parts, const LibraryPreset& preset)
{
    // The last part must equal the preset's name exactly, case included; the parts before it only
    // narrow the choice.
    if (parts.empty() || parts.size() > 3 || parts.back() != preset.name) return false;
    if (parts.size() == 1) return true;
    if (parts[0] != (preset.factory ? factoryWord : userWord)) return false;
    return parts.size() == 2 || parts[1] == preset.category;
}
} // namespace

std::vector<LibraryPreset> libraryPresets()
{
    // The running edition's factory library, as the core reads it (an acoustic edition has its own).
    PresetsManager::setBundleIdentifier(
        ProductInformation::bundleIdentifier().value_or(ProductInformation::appIdentifier()));
    std::vector<LibraryPreset> presets;
    PresetsManager manager;
    manager.updateFactoryPacks();
    for (int pack = 0; pack < int(manager.factoryPacks().size()); ++pack)
    {
        const auto categories = manager.categoriesForFactoryPack(pack);
        for (int category = 0; category < int(categories.size()); ++category)
        {
            // The index order turns round between these calls: names are asked for by pack, then
            // category, but the path by preset, category, pack. All three are ints, so a swap
            // would still compile.
            const auto names = manager.presetsForFactoryPack(pack, category);
            for (int preset = 0; preset < int(names.size()); ++preset)
                presets.push_back({true, manager.factoryPacks()[size_t(pack)], categories[size_t(category)],
                                   names[size_t(preset)], manager.factoryPresetPath(preset, category, pack)});
        }
    }
    const auto categories = PresetsManager::userCategories();
    for (int category = 0; category < int(categories.size()); ++category)
    {
        // A category that yields no list counts as empty and adds no presets.
        const auto names =
            PresetsManager::userPresetsForCategory(category).value_or(std::vector<std::string>{});
        for (int preset = 0; preset < int(names.size()); ++preset)
            presets.push_back({false,
                               {},
                               categories[size_t(category)],
                               names[size_t(preset)],
                               PresetsManager::pathForUserPreset(preset, category)});
    }
    return presets;
}

std::vector<LibraryPreset> presetsNamed(const std::string& name, const std::vector<LibraryPreset>& all)
{
    const auto parts = partsOf(name);
    std::vector<LibraryPreset> found;
    std::copy_if(all.begin(), all.end(), std::back_inserter(found),
                 [&](const LibraryPreset& preset) { return picks(parts, preset); });
    return found;
}

std::string qualifiedName(const LibraryPreset& preset, const std::vector<LibraryPreset>& all)
{
    const std::string library = preset.factory ? factoryWord : userWord;
    // Tries the shortest form first. With one "Clean" in each library, "Clean" picks two and
    // "factory/Clean" picks one, so the latter is returned for the factory preset. `preset` must
    // come from `all`, since a single match is taken to be it without a comparison.
    for (const std::string& name : {preset.name, library + "/" + preset.name})
        if (presetsNamed(name, all).size() == 1) return name;
    return library + "/" + preset.category + "/" + preset.name;
}

namespace
{
// The one preset the name picks; else none, saying why ("no `what` 'NAME'" or which names pick each).
std::optional<LibraryPreset> pickOne(const std::string& name, const char* what, std::string& error)
{
    const auto all = libraryPresets();
    const auto found = presetsNamed(name, all);
    if (found.size() == 1) return found[0];
    if (found.empty())
        error = std::string("no ") + what + " '" + name + "'";
    else
    {
        error = "'" + name + "' names more than one preset; say which:";
        for (const LibraryPreset& preset : found)
            error += " " + qualifiedName(preset, all);
    }
    return std::nullopt;
}
} // namespace

std::optional<LibraryPreset> findPreset(const std::string& name, std::string& error)
{
    return pickOne(name, "preset", error);
}

std::optional<std::string> findPresetFile(const std::string& nameOrFile, std::string& error)
{
    std::error_code missing;
    // An existing file wins over a preset of the same name. With the error_code overload a failed
    // lookup gives false instead of an exception.
    if (std::filesystem::is_regular_file(nameOrFile, missing)) return nameOrFile;
    const auto preset = pickOne(nameOrFile, "preset or file", error);
    return preset ? std::optional<std::string>(preset->path) : std::nullopt;
}

bool applyNamedPreset(AppManager& core, const std::string& nameOrFile, std::string& error)
{
    const auto file = findPresetFile(nameOrFile, error);
    if (!file) return false;
    // Declared before the manager that is given its address, so it is destroyed after it.
    RigPresetDelegate delegate(core);
    PresetsManager manager;
    manager.setDelegate(&delegate);
    const bool read = manager.loadFromFile(*file, false);
    // Problems are printed whether or not the document was read, and they do not change the
    // result: true means that it was read, not that the delegate had nothing to report.
    for (const std::string& problem : delegate.problems())
        std::fprintf(stderr, "vantor: preset '%s': %s\n", nameOrFile.c_str(), problem.c_str());
    if (!read) error = "'" + *file + "' is not a preset document";
    return read;
}

} // namespace cli
