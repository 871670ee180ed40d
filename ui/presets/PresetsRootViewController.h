#pragma once

#include "ui/presets/PresetsTableViewController.h"

// The first list of the presets panel: "Preset Packs" opens the factory packs, "User Presets" the user's
// categories.
class PresetsRootViewController final : public PresetsTableViewController
{
public:
    explicit PresetsRootViewController(Idiom idiom);

private:
    void rowTapped(int row) override;
};
