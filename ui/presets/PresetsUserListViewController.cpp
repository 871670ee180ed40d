/*
 * Lists one user category's presets and loads, saves, renames or deletes them by row index within
 * topCategory. Whatever changes the list ends in updateList or the base class's delete, and the
 * selection is found by name, not kept by index. Call setup before showing the screen, since it
 * sets the category.
 */
#include "ui/presets/PresetsUserListViewController.h"

#include "app/storage/PresetsManager.h"
#include "platform/base/Notifications.h"

#include <algorithm>

namespace
{
constexpr const char* presetMessage = "Enter a name for this preset.";
}

PresetsUserListViewController::PresetsUserListViewController(Idiom idiom)
    : PresetsUserTableViewController("PRESETS", idiom)
{
    save.onClick = [this] { savePressed(); };
    setBarButtons({&editButton(), &save});
    observers.observe(Platform::Notifications::Presets::userPresetSaved, this,
                      &PresetsUserListViewController::updateList);
}

void PresetsUserListViewController::setup(int category)
{
    topCategory = category;
    updateList();
}

std::vector<std::string> PresetsUserListViewController::readList() const
{
    // A category for which the manager returns no list shows as empty.
    return PresetsManager::userPresetsForCategory(topCategory).value_or(std::vector<std::string>{});
}

void PresetsUserListViewController::deleteItem(int row)
{
    PresetsManager::deleteUserPreset(row, topCategory);
}

void PresetsUserListViewController::updateList()
{
    // The rows come first, as updateSelection searches them.
    setRows(readList());
    updateSelection();
}

void PresetsUserListViewController::updateSelection()
{
    const auto found = std::ranges::find(rows(), PresetsManager::lastUserPresetName());
    // Takes the first row of that name and does not scroll to it; without a match the selection
    // stays as it is.
    if (found != rows().end()) tableView().selectRow(int(found - rows().begin()), true, true);
}

void PresetsUserListViewController::savePressed()
{
    const int selected = selectedRow();
    // The list is not read again here: the userPresetSaved observer does that.
    askForName("Save preset", presetMessage, selected >= 0 ? rows()[size_t(selected)] : std::string(),
               [this](const std::string& name) { PresetsManager::saveUserPreset(name, topCategory); });
}

void PresetsUserListViewController::rowTapped(int row)
{
    if (!isEditing())
    {
        PresetsManager::loadUserPreset(row, topCategory);
        return updateSelection();
    }
    askForName("Rename preset", presetMessage, rows()[size_t(row)],
               [this](const std::string& name)
               {
                   if (selectedRow() < 0) return;
                   PresetsManager::renameUserPreset(selectedRow(), topCategory, name);
                   // A rename refreshes the list itself instead of waiting for the save
                   // notification.
                   updateList();
               });
}
