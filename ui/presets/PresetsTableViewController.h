#pragma once

#include "ui/kit/Idiom.h"
#include "ui/kit/NamePanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

class NavigationStack;

// A list screen of the presets panel: a bar (a "Back" button to the screen below, the title, its own
// buttons at the right, the first rightmost) over a table of names on black, the selected row white with
// black text, the others grey, with a disclosure mark unless the screen lists presets. In edit mode each
// row offers "Delete" at its right and a tap elsewhere on it asks for a new name. The screen pushes the
// next one on the stack it stands in, and asks for names in a panel over itself. Main thread only.
class PresetsTableViewController : public juce::Component, protected juce::ListBoxModel
{
public:
    static constexpr int barHeight = 44, rowHeight = 44, deleteWidth = 80;

    PresetsTableViewController(const std::string& title, Idiom idiom);
    ~PresetsTableViewController() override;

    // The stack it stands in, given by whoever puts it there; the screens it pushes stand in it too.
    void setNavigation(NavigationStack* stack) { navigation = stack; }
    NavigationStack* navigationStack() const { return navigation; }

    const std::string& title() const { return heading; }
    const std::vector<std::string>& rows() const { return list; }
    juce::ListBox& tableView() { return table; }
    // The row shown selected, -1 for none.
    int selectedRow() const { return table.getSelectedRow(); }
    bool isEditing() const { return editing; }
    juce::Button& backButton() { return back; }
    // The name panel while it asks, else null.
    NamePanel* namePanel() const;

    void resized() override;
    void paint(juce::Graphics& g) override;
    void visibilityChanged() override;

protected:
    // Before each appearance (also when a screen above leaves).
    virtual void willAppear() {}
    virtual void rowTapped(int row) = 0;
    virtual void rowDeleted(int) {}
    virtual bool showsDisclosure() const { return true; }

    Idiom idiom() const { return device; }
    void setRows(std::vector<std::string> names);
    void push(std::unique_ptr<PresetsTableViewController> screen);
    // The bar's buttons at the right, the first rightmost, each at the size it has.
    void setBarButtons(std::vector<juce::Button*> buttons);
    void setEditing(bool on);
    // A name panel with the title, the message and the text to start with; Save with a text hands it on
    // (an empty text does nothing).
    void askForName(const std::string& title, const std::string& message, const std::string& prefill,
                    std::function<void(const std::string&)> saved);

    int getNumRows() override;
    void paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool selected) override;
    void listBoxItemClicked(int row, const juce::MouseEvent& event) override;

private:
    std::string heading;
    Idiom device;
    NavigationStack* navigation = nullptr;
    std::vector<std::string> list;
    bool editing = false;
    juce::ListBox table;
    juce::TextButton back{"Back"};
    std::vector<juce::Button*> barButtons;
    std::unique_ptr<NamePanel> panel, closedPanel;
};
