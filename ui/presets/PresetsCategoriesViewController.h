#pragma once

#include "ui/presets/PresetsTableViewController.h"

// The categories of one factory pack; a category opens its presets.
class PresetsCategoriesViewController final : public PresetsTableViewController
{
public:
    explicit PresetsCategoriesViewController(Idiom idiom) : PresetsTableViewController("CATEGORIES", idiom) {}

    void setup(int pack);

private:
    void rowTapped(int row) override;

    int parentPackIndex = 0;
};
