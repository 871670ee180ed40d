#pragma once

#include "ui/kit/OneShotTimer.h"
#include "ui/presets/PresetsBarButton.h"
#include "ui/presets/PresetsTableViewController.h"

// What the two screens of the user's own presets share: the edit button, which switches edit mode and
// shows selected while editing, and the delete of a row, which fades the row out, then shows the list read
// again and leaves edit mode when it is empty. The table takes no tap while a row fades. Main thread only.
class PresetsUserTableViewController : public PresetsTableViewController
{
public:
    static constexpr double deleteFadeSeconds = 0.25;

    PresetsUserTableViewController(const std::string& title, Idiom idiom);

    PresetsBarButton& editButton() { return edit; }
    void editPressed();

protected:
    virtual std::vector<std::string> readList() const = 0;
    // Removes the row's item on the disk.
    virtual void deleteItem(int row) = 0;

private:
    void rowDeleted(int row) override;
    void deletionDone(std::vector<std::string> names);

    PresetsBarButton edit{"Presets_EditOff", "Presets_EditOn", 38, 26};
    juce::Component::SafePointer<juce::Component> fading;
    OneShotTimer fadeEnd;
};
