#pragma once

#include "ui/presets/PresetsTableViewController.h"

// The factory packs, read again from the disk before each appearance; a pack opens its categories.
class PresetsPacksViewController final : public PresetsTableViewController
{
public:
    explicit PresetsPacksViewController(Idiom idiom);

private:
    void willAppear() override;
    void rowTapped(int row) override;
};
