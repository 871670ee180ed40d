/*
 * Links a strip's button to the channel picker and the picker's choice to the track node. The
 * stored channel counts from 0, the title from 1.
 */
#include "ui/studio/screens/strips/InputChannelChooser.h"

#include "daw/DawIdentifiers.h"
#include "ui/kit/Popover.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/screens/strips/TrackNodeBinding.h"

namespace IDs = QN::DAW::IDs;

// The button keeps a handler that points to this chooser, so it must not be clicked once the
// chooser is gone.
InputChannelChooser::InputChannelChooser(TrackNodeBinding& binding, juce::TextButton& channelButton)
    : node(binding), button(channelButton)
{
    button.setComponentID("inputChannelButton");
    button.onClick = [this] { open(); };
}

InputChannelChooser::~InputChannelChooser() = default;

void InputChannelChooser::updateTitle()
{
    if (node.isBound())
        button.setButtonText("Channel " + juce::String(node.integer(IDs::preferredInputChannel) + 1));
}

void InputChannelChooser::open()
{
    if (!node.isBound()) return;
    // The previous picker goes before the next is presented; assignment alone would destroy it
    // afterwards.
    shown.reset();
    shown = ChannelSelectionViewController::present(button, *this, node.integer(IDs::preferredInputChannel));
}

void InputChannelChooser::didSelectChannel(int channel)
{
    if (!node.isBound()) return;
    // The node is written before the studio maps the inputs again.
    node.set(IDs::preferredInputChannel, channel);
    if (auto* studio = StudioManager::shared()) studio->applyInputChannelsMapping();
}

ChannelSelectionViewController* InputChannelChooser::picker() const
{
    // `shown` outlives a closed popover, so one without a parent counts as closed.
    return shown != nullptr && shown->popover->getParentComponent() != nullptr ? shown->picker.get()
                                                                               : nullptr;
}
