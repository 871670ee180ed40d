#pragma once

#include "ui/studio/screens/strips/ChannelSelectionDelegate.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class Popover;

// The input-channel picker: one column with a row per input channel of the current audio route, counted
// anew each time it is read and shown 1-based in black. Choosing a row tells the delegate its 0-based
// channel; the picker stays open until a press outside closes its popover. Main thread only.
class ChannelSelectionViewController final : public juce::Component, private juce::ListBoxModel
{
public:
    static constexpr int rowHeight = 32;
    static constexpr int width = 160;
    static constexpr int height = 200;

    // Where every picker counts the input channels (the application core's audio route); none counts 0.
    static void setInputChannelCountSource(std::function<int()> source);

    ChannelSelectionViewController();
    ~ChannelSelectionViewController() override;

    // Not owned; none makes a choice do nothing.
    void setDelegate(ChannelSelectionDelegate* owner) { delegate = owner; }
    ChannelSelectionDelegate* getDelegate() const { return delegate; }

    int numberOfRows() const;
    static juce::String titleForRow(int row) { return juce::String(row + 1); }
    // Shows a row as chosen without telling the delegate.
    void selectRow(int row);
    int selectedRow() const { return list.getSelectedRow(); }
    // A choice of the user.
    void didSelectRow(int row);

    juce::ListBox& pickerView() { return list; }
    void resized() override;

    // A picker shown in its popover; dropping it closes the popover.
    struct Presented
    {
        std::unique_ptr<ChannelSelectionViewController> picker;
        std::unique_ptr<Popover> popover; // declared last: it leaves before the picker it shows
        ~Presented();
    };
    // Opens a picker over the screen of `button` beside it, for `owner`, with the row of `channel` chosen.
    static std::unique_ptr<Presented> present(juce::Component& button, ChannelSelectionDelegate& owner,
                                              int channel);

private:
    int getNumRows() override { return numberOfRows(); }
    void paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool selected) override;
    void listBoxItemClicked(int row, const juce::MouseEvent&) override { didSelectRow(row); }

    ChannelSelectionDelegate* delegate = nullptr;
    juce::ListBox list;
};
