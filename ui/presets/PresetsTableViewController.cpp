/*
 * Turns a list of names into a table screen with a title bar. A subclass hands its names to
 * setRows, the table reads them back through the list box model, and a click goes to rowTapped or,
 * in edit mode near the right edge, to rowDeleted. From there a subclass can push a further screen
 * or ask for a name. A screen needs setNavigation before it can push, and push passes the same
 * stack on.
 */
#include "ui/presets/PresetsTableViewController.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/NavigationStack.h"

namespace
{
// The phone's bar is a dark grey, the tablet's black.
const juce::Colour phoneBar{44, 44, 44};
const juce::Colour deleteRed{0xffe0312b};
} // namespace

PresetsTableViewController::PresetsTableViewController(const std::string& title, Idiom idiom)
    : heading(title), device(idiom)
{
    setComponentID("PresetsTable." + title);
    table.setModel(this);
    table.setRowHeight(rowHeight);
    table.setColour(juce::ListBox::backgroundColourId, juce::Colours::black);
    table.setOutlineThickness(0);
    addAndMakeVisible(table);
    back.setColour(juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    back.setColour(juce::TextButton::textColourOffId, juce::Colours::white);
    back.onClick = [this]
    {
        if (navigation) navigation->pop();
    };
    // Added hidden, so the first screen of a stack has no Back button; push shows it on the
    // screens it adds.
    addChildComponent(back);
}

PresetsTableViewController::~PresetsTableViewController()
{
    // The table is a member and outlives this body, so it drops its pointer to the model before
    // the object is taken apart.
    table.setModel(nullptr);
}

NamePanel* PresetsTableViewController::namePanel() const
{
    // The pointer outlasts the asking, so visibility decides.
    return panel && panel->isVisible() ? panel.get() : nullptr;
}

void PresetsTableViewController::setRows(std::vector<std::string> names)
{
    list = std::move(names);
    // The selection goes by index: a selected row that still exists stays selected even if its
    // name is now another. The repaint below redraws names that changed while the row count did
    // not.
    table.updateContent();
    table.repaint();
}

void PresetsTableViewController::push(std::unique_ptr<PresetsTableViewController> screen)
{
    // Without a stack the new screen is dropped and nothing opens.
    if (navigation == nullptr) return;
    screen->setNavigation(navigation);
    screen->back.setVisible(true);
    navigation->push(std::move(screen), true);
}

// The buttons are not owned and must live as long as the screen lays them out; the subclasses pass
// their own members.
void PresetsTableViewController::setBarButtons(std::vector<juce::Button*> buttons)
{
    barButtons = std::move(buttons);
    for (juce::Button* button : barButtons)
        addAndMakeVisible(*button);
    resized();
}

void PresetsTableViewController::setEditing(bool on)
{
    editing = on;
    table.repaint();
}

void PresetsTableViewController::askForName(const std::string& title, const std::string& message,
                                            const std::string& prefill,
                                            std::function<void(const std::string&)> saved)
{
    // The panel that hands the name on may be the one asking again: it goes only at the next panel.
    closedPanel = std::move(panel);
    panel = std::make_unique<NamePanel>(title, message, prefill,
                                        [saved = std::move(saved)](const std::string& name)
                                        {
                                            if (!name.empty()) saved(name);
                                        });
    panel->setBounds(getLocalBounds());
    addAndMakeVisible(*panel);
}

void PresetsTableViewController::visibilityChanged()
{
    if (isVisible()) willAppear();
}

void PresetsTableViewController::resized()
{
    auto bar = getLocalBounds().removeFromTop(barHeight);
    table.setBounds(getLocalBounds().withTrimmedTop(barHeight));
    back.setBounds(bar.removeFromLeft(64).reduced(4, 8));
    bar.removeFromRight(6);
    // Places the buttons from the right edge inwards. In a bar 320 wide, buttons of 38 and 28 take
    // x 276 to 314 and 242 to 270, with gaps of 6.
    for (juce::Button* button : barButtons)
    {
        button->setBounds(bar.removeFromRight(button->getWidth())
                              .withSizeKeepingCentre(button->getWidth(), button->getHeight()));
        bar.removeFromRight(6);
    }
    if (panel) panel->setBounds(getLocalBounds());
}

void PresetsTableViewController::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
    g.setColour(device == Idiom::phone ? phoneBar : juce::Colours::black);
    g.fillRect(getLocalBounds().removeFromTop(barHeight));
    g.setColour(juce::Colours::white);
    g.setFont(appFont(17.0f, true));
    g.drawText(heading, getLocalBounds().removeFromTop(barHeight), juce::Justification::centred);
    g.setColour(juce::Colours::white.withAlpha(0.2f));
    g.drawHorizontalLine(barHeight - 1, 0.0f, float(getWidth()));
}

int PresetsTableViewController::getNumRows()
{
    return int(list.size());
}

void PresetsTableViewController::paintListBoxItem(int row, juce::Graphics& g, int width, int height,
                                                  bool selected)
{
    // JUCE may ask for rows past the last name, to fill the empty part of the table.
    if (row < 0 || row >= int(list.size())) return;
    g.fillAll(selected ? juce::Colours::white : juce::Colours::black);
    auto area = juce::Rectangle<int>(0, 0, width, height).reduced(15, 0);
    if (editing)
    {
        // With the margin of 15 already off, this ends up deleteWidth from the row's edge: in a
        // row 320 wide the button spans x 240 to 305.
        const auto button = area.removeFromRight(deleteWidth - 15).reduced(0, 7);
        g.setColour(deleteRed);
        g.fillRoundedRectangle(button.toFloat(), 4.0f);
        g.setColour(juce::Colours::white);
        g.setFont(appFont(14.0f, true));
        g.drawText("Delete", button, juce::Justification::centred);
    }
    else if (showsDisclosure())
    {
        const auto mark = area.removeFromRight(12).toFloat().withSizeKeepingCentre(7.0f, 12.0f);
        juce::Path chevron;
        chevron.startNewSubPath(mark.getTopLeft());
        chevron.lineTo(mark.getRight(), mark.getCentreY());
        chevron.lineTo(mark.getBottomLeft());
        g.setColour(juce::Colours::grey);
        g.strokePath(chevron, juce::PathStrokeType(2.0f));
    }
    g.setColour(selected ? juce::Colours::black : juce::Colours::grey);
    g.setFont(appFont(17.0f));
    g.drawText(list[size_t(row)], area, juce::Justification::centredLeft, true);
    g.setColour(juce::Colours::white.withAlpha(0.15f));
    g.drawHorizontalLine(height - 1, 0.0f, float(width));
}

// The list box selects the row before this call, which is why a rename can later go by
// selectedRow().
void PresetsTableViewController::listBoxItemClicked(int row, const juce::MouseEvent& event)
{
    if (row < 0 || row >= int(list.size())) return;
    // The margin right of the drawn button counts as Delete too: in a row 320 wide, x from 240 on.
    if (editing && event.x >= table.getVisibleRowWidth() - deleteWidth) return rowDeleted(row);
    rowTapped(row);
}
