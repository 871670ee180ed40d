#pragma once

#include "platform/base/ScopedObservers.h"
#include "ui/presets/PresetsUserTableViewController.h"

// The presets of one user category: a tap loads the preset, or in edit mode asks for its new name; the save
// button saves the rig under a name, offering the selected row's. The list follows every user preset save
// and selects the row of the preset loaded or saved last.
class PresetsUserListViewController final : public PresetsUserTableViewController
{
public:
    explicit PresetsUserListViewController(Idiom idiom);

    void setup(int category);
    PresetsBarButton& saveButton() { return save; }
    void savePressed();
    void updateList();
    void updateSelection();

private:
    std::vector<std::string> readList() const override;
    void deleteItem(int row) override;
    void willAppear() override { updateSelection(); }
    void rowTapped(int row) override;
    bool showsDisclosure() const override { return false; }

    int topCategory = 0;
    PresetsBarButton save{"Presets_SaveOff", "Presets_SaveOn", 38, 26};
    Platform::ScopedObservers observers;
};
