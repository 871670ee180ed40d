// The user's presets and categories of the preset manager.
#include "app/storage/PresetsManager.h"

#include "app/storage/FileManager.h"
#include "app/storage/FileUtilities.h"
#include "app/storage/PathString.h"
#include "platform/NotificationCenter.h"
#include "ui/main/QNUEAlertController.h"

#include <filesystem>

namespace
{
void showAlert(const std::string& title, const std::optional<std::string>& message,
               std::vector<QNUEAlertAction> actions = {QNUEAlertAction::actionWithTitle("Ok", 1)})
{
    QNUEAlertController::presentAlertControllerWithTitle(title, message, actions);
}

void showError(const std::string& message)
{
    showAlert("Error", message);
}

bool isFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}
} // namespace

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
    return !name.empty() && pathExists(userPresetsDirectory() + "/" + name);
}

bool PresetsManager::newCategoryNameIsValid(const std::string& name)
{
    if (!isPlainFileName(name))
        showAlert("Invalid name", std::nullopt);
    else if (userCategoryExists(name))
        showAlert("Name already in use", "Please enter a different name");
    else
        return true;
    return false;
}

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
    if (copyPathWithoutReplacing(folder, folder + " copy")) return true;
    showError("Cannot duplicate category");
    return false;
}

std::optional<std::vector<std::string>> PresetsManager::userPresetsForCategory(int category)
{
    const std::string folder = pathForUserCategory(category);
    if (folder.empty()) return std::nullopt;
    return presetNamesIn(folder);
}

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
    if (pathForUserCategory(category).empty()) return false;
    if (!isPlainFileName(name))
    {
        showAlert("Invalid name", std::nullopt);
        return false;
    }
    if (!pathExists(userPresetPath(category, name))) return true;
    showAlert("Overwrite preset?", "This name is already in use. Would you like to overwrite it?",
              {QNUEAlertAction::actionWithTitle("Cancel", 1),
               QNUEAlertAction::actionWithTitle(
                   "Overwrite", 0, [name, category] { saveUserPresetInternal(name, category); })});
    return false;
}

bool PresetsManager::saveUserPreset(const std::string& name, int category)
{
    return newPresetNameIsValid(name, category) && saveUserPresetInternal(name, category);
}

bool PresetsManager::saveUserPresetInternal(const std::string& name, int category)
{
    const std::string path = isPlainFileName(name) ? userPresetPath(category, name) : std::string();
    if (!path.empty() && shared() != nullptr) shared()->saveToFile(path);
    setLastUserPresetName(name);
    const bool saved = !path.empty() && isFile(path);
    Platform::NotificationCenter::shared().post(userPresetSavedNotification);
    return saved;
}

bool PresetsManager::renameUserPreset(int preset, int category, const std::string& name)
{
    const std::string path = pathForUserPreset(preset, category);
    if (path.empty()) return false;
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
    if (copyPathWithoutReplacing(path, pathWithoutExtension(path) + " copy.xml")) return true;
    showError("Cannot duplicate preset");
    return false;
}

void PresetsManager::loadUserPreset(int preset, int category)
{
    const std::string path = pathForUserPreset(preset, category);
    if (path.empty()) return;
    if (shared() != nullptr) shared()->loadFromFile(path, true);
    setLastUserPresetName(pathWithoutExtension(pathFileName(path)));
}
