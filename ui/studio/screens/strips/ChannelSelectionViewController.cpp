/*
 * Lists the input channels and reports the one the user picks. The row count comes from one source
 * shared by all pickers and is asked for again at each use. A click passes through didSelectRow to
 * the delegate, while selectRow only marks a row. present builds the picker, marks the current
 * channel and then wraps it in a popover.
 */
#include "ui/studio/screens/strips/ChannelSelectionViewController.h"

#include "ui/kit/Popover.h"

namespace
{
std::function<int()>& channelCountSource()
{
    static std::function<int()> source;
    return source;
}
} // namespace

void ChannelSelectionViewController::setInputChannelCountSource(std::function<int()> source)
{
    channelCountSource() = std::move(source);
}

ChannelSelectionViewController::ChannelSelectionViewController()
{
    setComponentID("ChannelSelectionViewController");
    list.setModel(this);
    list.setRowHeight(rowHeight);
    list.setColour(juce::ListBox::backgroundColourId, juce::Colour(0xffeeeeee));
    addAndMakeVisible(list);
    setSize(width, height);
}

ChannelSelectionViewController::~ChannelSelectionViewController()
{
    // Detaches the list, which is destroyed after this body and would otherwise still point at a
    // model being torn down.
    list.setModel(nullptr);
}

int ChannelSelectionViewController::numberOfRows() const
{
    const auto& source = channelCountSource();
    // No source and a negative count both give an empty list.
    return source ? std::max(0, source()) : 0;
}

void ChannelSelectionViewController::selectRow(int row)
{
    // The list takes its row count in updateContent, so this has to precede the selection.
    list.updateContent();
    list.selectRow(row, true, true);
}

void ChannelSelectionViewController::didSelectRow(int row)
{
    // The count may have changed since the rows were drawn: with two channels, rows 0 and 1 pass
    // and 2 is dropped.
    if (row < 0 || row >= numberOfRows()) return;
    list.selectRow(row, true, true);
    if (delegate != nullptr) delegate->didSelectChannel(row);
}

void ChannelSelectionViewController::resized()
{
    list.setBounds(getLocalBounds());
}

void ChannelSelectionViewController::paintListBoxItem(int row, juce::Graphics& g, int w, int h, bool selected)
{
    if (selected) g.fillAll(juce::Colour(0xffc8d8f0));
    g.setColour(juce::Colours::black);
    g.setFont(18.0f);
    g.drawText(titleForRow(row), 0, 0, w, h, juce::Justification::centred);
}

// Defined here because the header only forward-declares Popover, and deleting it needs the full
// type.
ChannelSelectionViewController::Presented::~Presented() = default;

std::unique_ptr<ChannelSelectionViewController::Presented>
ChannelSelectionViewController::present(juce::Component& button, ChannelSelectionDelegate& owner, int channel)
{
    auto shown = std::make_unique<Presented>();
    shown->picker = std::make_unique<ChannelSelectionViewController>();
    shown->picker->setDelegate(&owner);
    shown->picker->selectRow(channel);
    shown->popover = std::make_unique<Popover>(Popover::hostFor(button), *shown->picker, button,
                                               juce::Point<int>{width, height});
    return shown;
}
