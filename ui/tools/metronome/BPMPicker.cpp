/*
 * Lets a tempo be chosen on two list boxes and reports it through the delegate. setBPM places both
 * wheels silently, while a selection by the user or by selectRow goes through selectedRowsChanged
 * to wheelTurned, which joins both rows into `chosen` and previews it. Cancel and Done send a last
 * didSelectBPM, then their own notice, then call close(). The delegate must not destroy the picker
 * during these calls, because close() still uses its members.
 */
#include "ui/tools/metronome/BPMPicker.h"

#include <cmath>

// One wheel: a list of rows of which the selected one is the wheel's value.
struct BPMPicker::Wheel final : juce::ListBox, juce::ListBoxModel
{
    // Row r stands for the value r + firstValue: on the whole-beat wheel row 0 is 55 and row 65 is
    // 120.
    Wheel(BPMPicker& owner, int rowCount, int firstValue, bool rightAligned)
        : picker(owner), rows(rowCount), first(firstValue), right(rightAligned)
    {
        setModel(this);
        setColour(juce::ListBox::backgroundColourId, juce::Colours::black.withAlpha(0.07f));
        setOutlineThickness(0);
    }
    int getNumRows() override { return rows; }
    void paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool selected) override
    {
        if (selected) g.fillAll(juce::Colours::white.withAlpha(0.15f));
        g.setColour(juce::Colours::white);
        g.setFont(juce::Font(float(picker.preferredFontHeight), juce::Font::bold));
        const juce::String text = right ? juce::String(row + first) : "  " + juce::String(row + first);
        const int labelWidth = juce::roundToInt(3.3 * picker.preferredFontHeight);
        // The right-aligned whole beats end where the left-aligned tenths begin, so the two read
        // as one number.
        const int x = right ? width - labelWidth : 0;
        g.drawText(text, x, (height - 40) / 2, labelWidth, 40,
                   right ? juce::Justification::centredRight : juce::Justification::centredLeft, false);
    }
    void selectedRowsChanged(int) override
    {
        if (!quiet) picker.wheelTurned();
    }
    void show(int row)
    {
        // Selecting a row calls selectedRowsChanged at once. Unsilenced, the first of setBPM's two
        // show() calls would join the new whole beats with the old tenths and send that tempo to
        // the delegate.
        const juce::ScopedValueSetter<bool> silence(quiet, true);
        selectRow(row, true);
        scrollToEnsureRowIsOnscreen(row);
    }

    BPMPicker& picker;
    int rows, first;
    bool right, quiet = false;
};

BPMPicker::BPMPicker()
    : whole(std::make_unique<Wheel>(*this, highest - lowest + 1, lowest, true)),
      tenths(std::make_unique<Wheel>(*this, 10, 0, false))
{
    setComponentID("BPMPicker");
    titleLabel.setJustificationType(juce::Justification::centred);
    titleLabel.setColour(juce::Label::textColourId, juce::Colours::white);
    cancel.onClick = [this] { cancelPressed(); };
    done.onClick = [this] { donePressed(); };
    for (juce::Component* part : {static_cast<juce::Component*>(&titleLabel), static_cast<juce::Component*>(&cancel),
                                  static_cast<juce::Component*>(&done), static_cast<juce::Component*>(whole.get()),
                                  static_cast<juce::Component*>(tenths.get())})
        addAndMakeVisible(part);
    setBPM(opening);
}

// Defined here because the unique_ptr members can destroy a Wheel only where it is a complete
// type.
BPMPicker::~BPMPicker() = default;

void BPMPicker::setBPM(float bpm)
{
    // Both keep the tempo as given, so Done without a turn of a wheel reports it unrounded.
    opening = chosen = bpm;
    // 120.5 becomes 1205, which selects row 120 - 55 = 65 and row 5.
    const int tenthsOfBpm = int(bpm * 10.0f);
    whole->show(tenthsOfBpm / 10 - lowest);
    tenths->show(tenthsOfBpm % 10);
    updateTitleBar(bpm);
}

void BPMPicker::updateTitleBar(float bpm)
{
    titleLabel.setText(juce::String::formatted("BPM %1.1f", double(bpm)), juce::dontSendNotification);
}

int BPMPicker::selectedRow(int component) const
{
    return (component == 0 ? *whole : *tenths).getSelectedRow();
}

void BPMPicker::selectRow(int component, int row)
{
    (component == 0 ? *whole : *tenths).selectRow(row);
}

void BPMPicker::wheelTurned()
{
    chosen = float(tenths->getSelectedRow()) / 10.0f + float(whole->getSelectedRow() + lowest);
    updateTitleBar(chosen);
    if (delegate) delegate->didSelectBPM(chosen);
}

void BPMPicker::cancelPressed()
{
    if (delegate)
    {
        // Turning the wheels may have previewed other tempos, so the opening one is sent again
        // before the notice.
        delegate->didSelectBPM(opening);
        delegate->cancelPressedBPM();
    }
    close();
}

void BPMPicker::donePressed()
{
    if (delegate)
    {
        delegate->didSelectBPM(chosen);
        delegate->donePressedBPM();
    }
    close();
}

void BPMPicker::close()
{
    // A refusal leaves the panel in place although the choice has been reported. The removal below
    // detaches the picker without deleting it.
    if (delegate && !delegate->canCloseBPM()) return;
    if (auto* parent = getParentComponent()) parent->removeChildComponent(this);
}

void BPMPicker::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
    g.setColour(juce::Colour(20, 20, 20));
    g.fillRect(getLocalBounds().withTrimmedTop(barHeight));
}

void BPMPicker::resized()
{
    auto area = getLocalBounds();
    auto bar = area.removeFromTop(barHeight);
    cancel.setBounds(bar.removeFromLeft(90).reduced(6));
    done.setBounds(bar.removeFromRight(90).reduced(6));
    titleLabel.setBounds(bar);
    // The wheels fill the middle two thirds: a width of 320 gives 106 each, starting at x 53 and
    // 159.
    const int third = area.getWidth() / 3;
    for (Wheel* wheel : {whole.get(), tenths.get()}) wheel->setRowHeight(juce::roundToInt(preferredRowHeight));
    whole->setBounds(area.getX() + third / 2, area.getY(), third, area.getHeight());
    tenths->setBounds(whole->getRight(), area.getY(), third, area.getHeight());
}
