#pragma once

#include "ui/presets/PresetsTableViewController.h"

// The presets of one factory category: a tap loads the preset, whose row stays selected.
class PresetsListViewController final : public PresetsTableViewController
{
public:
    explicit PresetsListViewController(Idiom idiom) : PresetsTableViewController("PRESETS", idiom) {}

    void setup(int pack, int category);

private:
    void rowTapped(int row) override;
    bool showsDisclosure() const override { return false; }

    int parentPackIndex = 0, parentCategoryIndex = 0;
};
