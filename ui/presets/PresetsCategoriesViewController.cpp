/*
 * Shows the category names of the pack index handed to setup; a tapped row's position becomes the
 * category index of the preset list it pushes.
 */
#include "ui/presets/PresetsCategoriesViewController.h"

#include "app/storage/PresetsManager.h"
#include "ui/presets/PresetsListViewController.h"

void PresetsCategoriesViewController::setup(int pack)
{
    parentPackIndex = pack;
    if (PresetsManager* manager = PresetsManager::shared()) setRows(manager->categoriesForFactoryPack(pack));
}

void PresetsCategoriesViewController::rowTapped(int row)
{
    auto presets = std::make_unique<PresetsListViewController>(idiom());
    presets->setup(parentPackIndex, row);
    push(std::move(presets));
}
