/*
 * Lists the user's categories and adds, renames, opens or deletes them by row index. Changes go
 * through the static calls of PresetsManager, after which the list is read again instead of being
 * edited in place, so row positions keep matching the manager's indices.
 */
#include "ui/presets/PresetsUserCategoriesViewController.h"

#include "app/storage/PresetsManager.h"
#include "ui/kit/QNUEAlertController.h"
#include "ui/presets/PresetsUserListViewController.h"

#include <algorithm>

namespace
{
constexpr const char* categoryMessage = "Enter a name for this category.";
}

PresetsUserCategoriesViewController::PresetsUserCategoriesViewController(Idiom idiom)
    : PresetsUserTableViewController("CATEGORIES", idiom)
{
    add.onClick = [this] { addPressed(); };
    setBarButtons({&editButton(), &add});
    // The virtual readList can be called here because this class defines it; in a base constructor
    // it would still be pure.
    setRows(readList());
}

std::vector<std::string> PresetsUserCategoriesViewController::readList() const
{
    return PresetsManager::userCategories();
}

void PresetsUserCategoriesViewController::deleteItem(int row)
{
    PresetsManager::deleteUserCategory(row);
}

bool PresetsUserCategoriesViewController::nameInUse(const std::string& name) const
{
    // The match is exact, case included, and covers the row being renamed, so saving its name
    // unchanged brings the alert.
    if (std::ranges::find(rows(), name) == rows().end()) return false;
    displayNameInUseAlert();
    return true;
}

void PresetsUserCategoriesViewController::displayNameInUseAlert()
{
    QNUEAlertController::presentAlertControllerWithTitle(
        "Name already in use", "Please enter a different name.", {QNUEAlertAction::actionWithTitle("Ok", 1)});
}

void PresetsUserCategoriesViewController::addPressed()
{
    askForName("New category", categoryMessage, "",
               [this](const std::string& name)
               {
                   if (nameInUse(name)) return;
                   PresetsManager::saveUserCategory(name);
                   setRows(readList());
               });
}

void PresetsUserCategoriesViewController::rowTapped(int row)
{
    if (!isEditing())
    {
        auto presets = std::make_unique<PresetsUserListViewController>(idiom());
        presets->setup(row);
        return push(std::move(presets));
    }
    askForName("Rename category", categoryMessage, rows()[size_t(row)],
               [this](const std::string& name)
               {
                   // The row is looked up when the name is saved, not when the panel opens; with
                   // no row selected by then nothing is renamed.
                   if (nameInUse(name) || selectedRow() < 0) return;
                   PresetsManager::renameUserCategory(selectedRow(), name);
                   setRows(readList());
               });
}
