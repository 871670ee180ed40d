/*
 * Lists one category's presets by pack and category index and loads the tapped one.
 */
#include "ui/presets/PresetsListViewController.h"

#include "app/storage/PresetsManager.h"

void PresetsListViewController::setup(int pack, int category)
{
    parentPackIndex = pack;
    parentCategoryIndex = category;
    if (PresetsManager* manager = PresetsManager::shared())
        setRows(manager->presetsForFactoryPack(pack, category));
}

void PresetsListViewController::rowTapped(int row)
{
    // This call takes preset, category, pack, the reverse of the lookup in setup.
    if (PresetsManager* manager = PresetsManager::shared())
        manager->loadFactoryPreset(row, parentCategoryIndex, parentPackIndex);
}
