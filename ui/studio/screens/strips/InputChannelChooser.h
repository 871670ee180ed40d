#pragma once

#include "ui/studio/screens/strips/ChannelSelectionViewController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class TrackNodeBinding;

// The input-channel button of a strip: its title names the track's channel ("Channel 1" for channel 0), a
// press opens the picker on it at that channel's row, and a choice writes "preferredInputChannel" (without
// undo) and has the studio manager route the inputs anew. Nothing happens while the strip has no node.
// Main thread only.
class InputChannelChooser final : private ChannelSelectionDelegate
{
public:
    InputChannelChooser(TrackNodeBinding& binding, juce::TextButton& button);
    ~InputChannelChooser() override;

    void updateTitle();
    void open();
    void didSelectChannel(int channel) override;
    // The open picker; null when none is open.
    ChannelSelectionViewController* picker() const;

private:
    TrackNodeBinding& node;
    juce::TextButton& button;
    std::unique_ptr<ChannelSelectionViewController::Presented> shown;
};
