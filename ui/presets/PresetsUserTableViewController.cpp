/*
 * Runs edit mode and the delete of a row for the user's lists. The item is deleted and the new
 * names are read at once, but the table keeps the old rows until the fade ends and deletionDone
 * swaps them.
 */
#include "ui/presets/PresetsUserTableViewController.h"

#include "ui/kit/ViewAnimation.h"

#include <juce_gui_basics/juce_gui_basics.h>

PresetsUserTableViewController::PresetsUserTableViewController(const std::string& title, Idiom idiom)
    : PresetsTableViewController(title, idiom)
{
    edit.onClick = [this] { editPressed(); };
}

void PresetsUserTableViewController::editPressed()
{
    setEditing(!isEditing());
    edit.setSelected(isEditing());
}

void PresetsUserTableViewController::rowDeleted(int row)
{
    deleteItem(row);
    std::vector<std::string> names = readList();
    juce::ListBox& table = tableView();
    const juce::Point<int> middle = table.getRowPosition(row, true).getCentre();
    juce::Component* shown = table.getLocalBounds().contains(middle) ? table.getComponentAt(middle) : nullptr;
    // A row scrolled out of view, or covered at its middle by another component, is removed
    // without a fade.
    if (shown == nullptr || table.getRowNumberOfComponent(shown) != row)
        return deletionDone(std::move(names));
    // The end is timed on its own: a row the table lets go meanwhile ends no animation.
    table.setInterceptsMouseClicks(false, false);
    fading = shown;
    animateViews({fadeMove(*shown, 0.0f)}, deleteFadeSeconds);
    fadeEnd.start(juce::roundToInt(deleteFadeSeconds * 1000.0),
                  [this, names = std::move(names)]() mutable
                  {
                      if (fading != nullptr)
                      {
                          juce::Desktop::getInstance().getAnimator().cancelAnimation(fading, false);
                          // The table reuses its row components, so one left at alpha 0 would hide
                          // the next name shown in it.
                          fading->setAlpha(1.0f);
                      }
                      deletionDone(std::move(names));
                  });
}

void PresetsUserTableViewController::deletionDone(std::vector<std::string> names)
{
    tableView().setInterceptsMouseClicks(true, true);
    // Deselects before the swap: after deleting row 2, the old row 3 moves up to 2 and would
    // otherwise appear selected.
    tableView().deselectAllRows();
    setRows(std::move(names));
    if (rows().empty() && isEditing()) editPressed();
}
