/*
 * Offers two fixed rows and pushes the screen that belongs to the tapped one.
 */
#include "ui/presets/PresetsRootViewController.h"

#include "ui/presets/PresetsPacksViewController.h"
#include "ui/presets/PresetsUserCategoriesViewController.h"

PresetsRootViewController::PresetsRootViewController(Idiom idiom)
    : PresetsTableViewController("PRESETS", idiom)
{
    setRows({"Preset Packs", "User Presets"});
}

void PresetsRootViewController::rowTapped(int row)
{
    // The test relies on the order of the names in the constructor.
    if (row == 0)
        push(std::make_unique<PresetsPacksViewController>(idiom()));
    else
        push(std::make_unique<PresetsUserCategoriesViewController>(idiom()));
}
