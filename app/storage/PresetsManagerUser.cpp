// The user's presets and categories of the preset manager.
#include "app/storage/PresetsManager.h"

#include "app/storage/FileManager.h"
#include "app/storage/PathString.h"
#include "platform/base/FileUtilities.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "platform/services/AlertPresenter.h"

#include <cstdio>
#include <filesystem>
#include <random>

namespace
{
// Shows an alert with the buttons (an Ok button when none are given); `tapped` hears the tapped button's
// position.
void showAlert(const std::string& title, const std::optional<std::string>& message,
               std::vector<Platform::Alert::Button> buttons = {{"Ok", true}},
               std::function<void(size_t button)> tapped = [](size_t) {})
{
    // An absent message is passed on as an empty text.
    Platform::presentAlert({title, message.value_or(""), std::move(buttons)}, tapped);
}

void showError(const std::string& message)
{
    showAlert("Error", message);
}

// False for a folder of that name. The error_code overload makes a failed query answer false too,
// instead of throwing.
bool isFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// A new preset is written beside its place (under a hidden temporary name that start-up cleans when a
// killed save leaves it) and moved in only while no file has taken the name, so that of two saves of one
// new name at once the second fails instead of replacing the first.
bool saveNewFile(PresetsManager& manager, const std::string& path)
{
    // Position of the file name. Without a "/" rfind gives npos, which wraps to 0 here, so the
    // whole path counts as the name.
    const size_t slash = path.rfind('/') + 1;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08x", unsigned(std::random_device{}()));
    // "Rock/Lead.xml" becomes something like "Rock/.Lead.xml.0a1b2c3d". It stays in the same
    // folder, and as it does not end in ".xml" it is not listed as a preset. The random part keeps
    // two saves of one name from sharing a temporary file.
    const std::string aside = path.substr(0, slash) + "." + path.substr(slash) + suffix;
    const bool moved = manager.saveToFile(aside) && movePathWithoutReplacing(aside, path);
    // Covers both a failed write and a name taken in the meantime, so no temporary file is left
    // behind.
    if (!moved) pathRemove(aside);
    return moved;
}
} // namespace

// Only builds the path; unlike favoritesDirectory it does not create the folder.
std::string PresetsManager::userPresetsDirectory()
{
    return FileManager::pathInAppDocuments("Presets");
}

std::vector<std::string> PresetsManager::userCategories()
{
    return fileNamesAtPath(userPresetsDirectory(), true);
}

bool PresetsManager::userCategoryExists(const std::string& name)
{
    // An empty name would otherwise test the presets folder itself. A plain file of that name
    // counts as well, since it would stand in the way of a new folder.
    return !name.empty() && pathExists(userPresetsDirectory() + "/" + name);
}

bool PresetsManager::newCategoryNameIsValid(const std::string& name)
{
    // Checked first, so that a name that is no plain file name is never joined to a path and
    // looked up.
    if (!isPlainFileName(name))
        showAlert("Invalid name", std::nullopt);
    else if (userCategoryExists(name))
        showAlert("Name already in use", "Please enter a different name");
    else
        return true;
    return false;
}

// Resolves the index against a fresh listing, so creating, renaming or deleting a category can
// shift the indices a caller still holds.
std::string PresetsManager::pathForUserCategory(int category)
{
    const std::string name = nameAt(userCategories(), category);
    return name.empty() ? std::string() : userPresetsDirectory() + "/" + name;
}

bool PresetsManager::saveUserCategory(const std::string& name)
{
    if (!newCategoryNameIsValid(name)) return false;
    if (makeDirectory(userPresetsDirectory() + "/" + name)) return true;
    showError("Cannot create category");
    return false;
}

bool PresetsManager::renameUserCategory(int category, const std::string& name)
{
    const std::string folder = pathForUserCategory(category);
    // An index outside the list ends silently, before any name alert. The category's own present
    // name counts as in use and is refused.
    if (folder.empty() || !newCategoryNameIsValid(name)) return false;
    if (movePathWithoutReplacing(folder, userPresetsDirectory() + "/" + name)) return true;
    showError("Cannot rename category");
    return false;
}

void PresetsManager::deleteUserCategory(int category)
{
    if (const std::string folder = pathForUserCategory(category); !folder.empty()) pathRemove(folder);
}

bool PresetsManager::duplicatePresetCategoryAtIndex(int category)
{
    const std::string folder = pathForUserCategory(category);
    if (folder.empty()) return false;
    // "Rock" is copied to "Rock copy". Duplicating "Rock" again while that copy exists fails with
    // the alert.
    if (copyPathWithoutReplacing(folder, folder + " copy")) return true;
    showError("Cannot duplicate category");
    return false;
}

std::optional<std::vector<std::string>> PresetsManager::userPresetsForCategory(int category)
{
    const std::string folder = pathForUserCategory(category);
    // nullopt means there is no such category; a category without presets gives an empty list
    // instead.
    if (folder.empty()) return std::nullopt;
    return presetNamesIn(folder);
}

// Does not ask whether the file exists, so it serves for new names as well as listed ones.
std::string PresetsManager::userPresetPath(int category, const std::string& name)
{
    const std::string folder = pathForUserCategory(category);
    return folder.empty() || name.empty() ? std::string() : folder + "/" + name + ".xml";
}

std::string PresetsManager::pathForUserPreset(int preset, int category)
{
    const auto names = userPresetsForCategory(category);
    return names ? userPresetPath(category, nameAt(*names, preset)) : std::string();
}

bool PresetsManager::newPresetNameIsValid(const std::string& name, int category)
{
    // Without a category there is no path to test, so a bad index is refused without an alert.
    if (pathForUserCategory(category).empty()) return false;
    if (!isPlainFileName(name))
    {
        showAlert("Invalid name", std::nullopt);
        return false;
    }
    if (!pathExists(userPresetPath(category, name))) return true;
    // The answer is false even though the user may still agree: the overwrite is done from the
    // alert's callback, not by the caller. The name is captured by value because the callback may
    // outlive this call.
    showAlert("Overwrite preset?", "This name is already in use. Would you like to overwrite it?",
              {{"Cancel", true}, {"Overwrite", false}},
              [name, category](size_t button)
              {
                  // Button 1 is "Overwrite", by its position in the list above; reordering the
                  // buttons means changing this test.
                  if (button == 1) saveUserPresetInternal(name, category);
              });
    return false;
}

bool PresetsManager::saveUserPreset(const std::string& name, int category)
{
    // Saves without replacing, so a file that takes the name between the check and the save is
    // kept and this save answers false.
    return newPresetNameIsValid(name, category) && saveUserPresetInternal(name, category, false);
}

bool PresetsManager::saveUserPresetInternal(const std::string& name, int category, bool replace)
{
    // Checks the name again, since this method can be called without newPresetNameIsValid. An
    // empty path then keeps both branches from writing and makes the answer false.
    const std::string path = isPlainFileName(name) ? userPresetPath(category, name) : std::string();
    bool saved = false;
    if (!replace)
        saved = !path.empty() && shared() != nullptr && saveNewFile(*shared(), path);
    else
    {
        // A failed replacement keeps the old file, which still counts as saved.
        if (!path.empty() && shared() != nullptr) shared()->saveToFile(path);
        saved = !path.empty() && isFile(path);
    }
    setLastUserPresetName(name);
    Platform::NotificationCenter::shared().post(Platform::Notifications::Presets::userPresetSaved);
    return saved;
}

bool PresetsManager::renameUserPreset(int preset, int category, const std::string& name)
{
    const std::string path = pathForUserPreset(preset, category);
    if (path.empty()) return false;
    // An unchanged name succeeds at once; the check below would find the preset's own file and ask
    // whether to overwrite it.
    if (pathWithoutExtension(pathFileName(path)) == name) return true;
    if (!newPresetNameIsValid(name, category)) return false;
    if (movePathWithoutReplacing(path, userPresetPath(category, name))) return true;
    showError("Cannot rename preset");
    return false;
}

void PresetsManager::deleteUserPreset(int preset, int category)
{
    if (const std::string path = pathForUserPreset(preset, category); !path.empty()) pathRemove(path);
}

bool PresetsManager::duplicatePresetAtIndex(int preset, int category)
{
    const std::string path = pathForUserPreset(preset, category);
    if (path.empty()) return false;
    // "Lead.xml" is copied to "Lead copy.xml"; an existing copy is not replaced, and the alert is
    // shown instead.
    if (copyPathWithoutReplacing(path, pathWithoutExtension(path) + " copy.xml")) return true;
    showError("Cannot duplicate preset");
    return false;
}

void PresetsManager::loadUserPreset(int preset, int category)
{
    const std::string path = pathForUserPreset(preset, category);
    if (path.empty()) return;
    if (shared() != nullptr) shared()->loadFromFile(path, true);
    // Set whatever the load answered; saveFavoriteAtIndex later names a favourite by it.
    setLastUserPresetName(pathWithoutExtension(pathFileName(path)));
}
