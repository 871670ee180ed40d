#include "app/storage/PresetsManager.h"

#include "app/storage/FileManager.h"
#include "app/storage/PathString.h"
#include "platform/base/Notifications.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace
{
namespace fs = std::filesystem;

// The process-wide state of the manager.
struct ManagerState
{
    // The notification centre is made first, so it outlives the shared manager that observes it.
    ManagerState() { Platform::NotificationCenter::shared(); }

    std::unique_ptr<PresetsManager> shared;
    std::string edition = "vantorfull";
    std::string lastPresetName;
};

ManagerState& state()
{
    static ManagerState managerState;
    return managerState;
}

bool isAcousticEdition()
{
    return state().edition == "vantoracousticfull" || state().edition == "vantoracousticfree";
}

std::string lowered(const std::string& text)
{
    std::string result = text;
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return result;
}

} // namespace

PresetsManager& PresetsManager::create()
{
    state().shared = std::make_unique<PresetsManager>();
    state().lastPresetName.clear();
    state().shared->init();
    return *state().shared;
}

PresetsManager* PresetsManager::shared()
{
    return state().shared.get();
}

void PresetsManager::setBundleIdentifier(const std::string& identifier)
{
    state().edition = identifier.substr(identifier.rfind('.') + 1);
}

std::string PresetsManager::edition()
{
    return state().edition;
}

std::string PresetsManager::factoryPresetsDirectory()
{
    return FileManager::pathInAppResources(isAcousticEdition() ? "PresetsAcoustic" : "Presets");
}

std::string PresetsManager::factoryFavoritesDirectory()
{
    return FileManager::pathInAppResources(isAcousticEdition() ? "FavoritesAcoustic" : "Favorites");
}

std::vector<std::string> PresetsManager::fileNamesAtPath(const std::string& folder, bool lookForDirectories)
{
    std::vector<std::pair<std::string, bool>> items;
    std::error_code error;
    for (auto it = fs::directory_iterator(folder, error); !error && it != fs::directory_iterator();
         it.increment(error))
        items.emplace_back(it->path().filename().string(), it->is_directory(error));
    // Ties of case are broken by the bytes, so the order never depends on the listing's own.
    std::sort(items.begin(), items.end(),
              [](const auto& a, const auto& b)
              {
                  const std::string la = lowered(a.first), lb = lowered(b.first);
                  return la != lb ? la < lb : a.first < b.first;
              });
    std::vector<std::string> names;
    for (const auto& [name, isFolder] : items)
        if (isFolder == lookForDirectories) names.push_back(name);
    return names;
}

const std::string& PresetsManager::lastUserPresetName()
{
    return state().lastPresetName;
}

void PresetsManager::setLastUserPresetName(std::string name)
{
    state().lastPresetName = std::move(name);
}

std::string PresetsManager::nameAt(const std::vector<std::string>& names, int index)
{
    return index >= 0 && size_t(index) < names.size() ? names[size_t(index)] : std::string();
}

std::vector<std::string> PresetsManager::presetNamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const std::string& file : fileNamesAtPath(folder, false))
        if (pathFileExtension(file) == "xml") names.push_back(pathWithoutExtension(file));
    return names;
}

PresetsManager::~PresetsManager()
{
    for (const int token : observerTokens)
        Platform::NotificationCenter::shared().removeObserver(token);
}

void PresetsManager::init()
{
    updateFactoryPacks();
    loadFavorites();
    auto& centre = Platform::NotificationCenter::shared();
    observerTokens.push_back(centre.addObserver(Platform::Notifications::Midi::presetNextTrigger,
                                                [this](const auto&) { midiPresetNextObserver(); }));
    observerTokens.push_back(centre.addObserver(Platform::Notifications::Midi::presetBackTrigger,
                                                [this](const auto&) { midiPresetBackObserver(); }));
    observerTokens.push_back(centre.addObserver(Platform::Notifications::Midi::programChange,
                                                [this](const auto& n) { midiProgramChangeObserver(n); }));
}

void PresetsManager::updateFactoryPacks()
{
    packs = fileNamesAtPath(factoryPresetsDirectory(), true);
}

std::string PresetsManager::factoryPackPath(int pack) const
{
    const std::string name = nameAt(packs, pack);
    return name.empty() ? std::string() : factoryPresetsDirectory() + "/" + name;
}

std::vector<std::string> PresetsManager::categoriesForFactoryPack(int pack) const
{
    const std::string folder = factoryPackPath(pack);
    return folder.empty() ? std::vector<std::string>{} : fileNamesAtPath(folder, true);
}

std::vector<std::string> PresetsManager::presetsForFactoryPack(int pack, int category) const
{
    const std::string name = nameAt(categoriesForFactoryPack(pack), category);
    return name.empty() ? std::vector<std::string>{} : presetNamesIn(factoryPackPath(pack) + "/" + name);
}

std::string PresetsManager::factoryPresetPath(int preset, int category, int pack) const
{
    const std::string name = nameAt(presetsForFactoryPack(pack, category), preset);
    return name.empty() ? std::string()
                        : factoryPackPath(pack) + "/" + nameAt(categoriesForFactoryPack(pack), category) + "/" +
                              name + ".xml";
}

void PresetsManager::loadFactoryPreset(int preset, int category, int pack)
{
    const std::string name = nameAt(presetsForFactoryPack(pack, category), preset);
    if (name.empty()) return;
    loadFromFile(factoryPresetPath(preset, category, pack), true);
    setLastUserPresetName(name);
}

bool PresetsManager::loadFromFile(const std::string& path, bool updateAsync)
{
    if (delegate == nullptr) return false;
    SinglePreset preset;
    const auto tree = preset.loadFile(path);
    return delegate->presetsManagerApplyPreset(preset, tree.get(), updateAsync);
}

bool PresetsManager::saveToFile(const std::string& path)
{
    if (delegate == nullptr) return false;
    SinglePreset blank;
    const auto tree = delegate->presetsManagerSaveCurrentStateToXmlNode(blank);
    return tree != nullptr && SinglePreset::saveFile(*tree, path);
}

int PresetsManager::modelIndexForPresetFile(const std::string& path, int section)
{
    SinglePreset preset;
    const auto tree = preset.loadFile(path);
    return delegate != nullptr ? delegate->presetsManagerModelIndexInPreset(preset, section) : -1;
}
