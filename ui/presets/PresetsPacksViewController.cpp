/*
 * Lists the factory packs, and turns the tapped row's position into the pack index of the
 * categories screen it pushes.
 */
#include "ui/presets/PresetsPacksViewController.h"

#include "app/storage/PresetsManager.h"
#include "ui/presets/PresetsCategoriesViewController.h"

PresetsPacksViewController::PresetsPacksViewController(Idiom idiom)
    : PresetsTableViewController("PRESET PACKS", idiom)
{
    if (PresetsManager* manager = PresetsManager::shared()) setRows(manager->factoryPacks());
}

void PresetsPacksViewController::willAppear()
{
    PresetsManager* manager = PresetsManager::shared();
    if (manager == nullptr) return;
    // The update comes before the read, or the rows would show the packs as they stood earlier.
    manager->updateFactoryPacks();
    setRows(manager->factoryPacks());
}

void PresetsPacksViewController::rowTapped(int row)
{
    auto categories = std::make_unique<PresetsCategoriesViewController>(idiom());
    categories->setup(row);
    push(std::move(categories));
}
