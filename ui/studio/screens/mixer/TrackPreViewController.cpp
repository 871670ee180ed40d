/*
 * Runs a column of input controls for each track: meter, clip light, mute, effects, solo, arm and
 * input channel. Presses write to the track node's item or ask the studio, and changes of the
 * items come back through the listener, which sets all the buttons again. Levels and clipping take
 * a separate path, read straight from the nodes in `updateGUI`. Nodes are looked up at each use
 * and not kept, so after a project load only the listener has to be bound again.
 */
#include "ui/studio/screens/mixer/TrackPreViewController.h"

#include "daw/DawIdentifiers.h"
#include "daw/nodes/DawNode.h"
#include "platform/base/Notifications.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/ImageStore.h"
#include "ui/kit/QNUEAlertController.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/manager/StudioTrackNodes.h"
#include "ui/studio/screens/strips/StripImageNames.h"
#include "ui/studio/screens/strips/StudioRequests.h"

namespace IDs = QN::DAW::IDs;
namespace names = Platform::Notifications;

namespace
{
// These are exactly the properties `updateButtons` reads; other changes, such as a turn of the
// volume fader, are ignored. A property newly shown there must be added here, or its changes will
// not reach the buttons.
bool followed(const juce::Identifier& key)
{
    return key == IDs::preferredInputChannel || key == IDs::fxButton || key == IDs::recButton ||
           key == IDs::soloButton || key == IDs::muteButton;
}

std::unique_ptr<juce::TextButton> makeButton(const juce::String& text, juce::Colour on)
{
    auto button = std::make_unique<juce::TextButton>(text);
    button->setColour(juce::TextButton::buttonOnColourId, on);
    return button;
}
} // namespace

TrackPreViewController::TrackPreViewController()
    : columns(trackCount), listener([this](const juce::Identifier& key) {
          if (followed(key)) updateButtons();
      })
{
    // The columns must be complete before `rebuildFromProject` runs, because it ends in
    // `updateButtons`, which uses their parts without checking for null.
    for (int t = 0; t < trackCount; ++t)
        build(t);
    always.observe(names::Studio::projectLoaded, this, &TrackPreViewController::rebuildFromProject);
    // A project loaded before this page was made sends no further notification, so it is picked up
    // here.
    rebuildFromProject();
}

TrackPreViewController::~TrackPreViewController()
{
    stopTimer();
}

void TrackPreViewController::build(int t)
{
    Column& c = columns[size_t(t)];
    c.meter = std::make_unique<VNAnalogMeter>();
    c.meter->setDisplaceOffset(21.0f);
    c.meter->setDegreesLeft(-47.0f);
    c.meter->setDegreesRight(50.0f);
    c.led = std::make_unique<juce::ImageComponent>("clipLed");
    c.led->setImage(ImageStore::shared().imageNamed("LedOn").image);
    c.led->setInterceptsMouseClicks(false, false);
    c.mute = makeButton("M", juce::Colour(0xffc83c3c));
    c.mute->setClickingTogglesState(true);
    // The button has already toggled when this runs, so its state is the new value to store.
    c.mute->onClick = [this, t] {
        if (auto* node = nodeOfTrack(t))
            QN::DAW::ProjectItem(node->getItem())
                .setProperty(IDs::muteButton, columns[size_t(t)].mute->getToggleState() ? 1.0 : 0.0, false);
    };
    c.solo = makeButton("S", juce::Colour(0xffd8b020));
    c.solo->setClickingTogglesState(true);
    c.solo->onClick = [this, t] {
        auto* node = nodeOfTrack(t);
        if (node == nullptr) return;
        QN::DAW::ProjectItem(node->getItem())
            .setProperty(IDs::soloButton, columns[size_t(t)].solo->getToggleState() ? 1.0 : 0.0, false);
        // Comes after the write, so that the studio is told of the solo once the item holds it.
        StudioRequests::withStudio([](StudioManager& studio) { studio.soloButtonPressed(); });
    };
    c.fx = std::make_unique<VN4FxButton>();
    c.fx->setImage(VN4FxButton::frozenState, ImageStore::shared().imageNamed(StripImageNames::fxFrozen));
    c.fx->onClick = [t] {
        if (nodeOfTrack(t) != nullptr)
            StudioRequests::withStudio([t](StudioManager& studio) { studio.fxPressedForTrack(t); });
    };
    c.arm = std::make_unique<ArmButton>();
    c.arm->setColour(juce::TextButton::buttonOnColourId, juce::Colour(0xffe02020));
    // The button does not toggle itself: it asks the studio and lights when the item's recButton
    // becomes 1.
    c.arm->onClick = [t] {
        StudioRequests::withStudio([t](StudioManager& studio) { studio.toggleArmForTrack(t); });
    };
    c.arm->onHold = [this, t] { armLongPressed(t); };
    c.channel = makeButton("Channel 1", juce::Colour(0xff3a3d42));
    c.channel->onClick = [this, t] { didPressChannelButton(t); };
    for (juce::Component* part : std::initializer_list<juce::Component*>{
             c.meter.get(), c.led.get(), c.mute.get(), c.fx.get(), c.solo.get(), c.arm.get(), c.channel.get()})
        addAndMakeVisible(*part);
    // Adding the parts made them all visible; the clip light must stay dark until a node reports
    // clipping.
    c.led->setVisible(false);
}

void TrackPreViewController::ArmButton::mouseDown(const juce::MouseEvent& event)
{
    held = false;
    // The hold runs alongside the ordinary press, and `held` tells the release which of the two it
    // ends.
    hold.start(int(erasePressSeconds * 1000.0), [this] {
        held = true;
        if (onHold) onHold();
    });
    juce::TextButton::mouseDown(event);
}

void TrackPreViewController::ArmButton::mouseUp(const juce::MouseEvent& event)
{
    // Stopped before anything else, so that a short press cannot turn into a hold after the finger
    // has left.
    hold.stop();
    if (!held) return juce::TextButton::mouseUp(event);
    // A hold's release: the button lets go without a click.
    setState(juce::Button::buttonNormal);
}

// Searches the studio's current nodes on each call, so the callbacks made in `build` need only a
// track number and go on working after another project is loaded. Null when no node carries the
// index.
QN::DAW::Nodes::DawNode* TrackPreViewController::nodeOfTrack(int track)
{
    for (auto* node : StudioTrackNodes::audioTrackNodes())
        if (int(node->getItem().getProperty(IDs::audioTrackIndex)) == track) return node;
    return nullptr;
}

void TrackPreViewController::viewWillAppear()
{
    // Starting a running timer again would restart its interval, so a repeated call leaves it
    // alone.
    if (!isTimerRunning()) startTimer(refreshMs);
}

void TrackPreViewController::viewDidDisappear()
{
    stopTimer();
    picker.reset();
}

void TrackPreViewController::rebuildFromProject()
{
    std::vector<QN::DAW::ProjectItem> items;
    for (auto* node : StudioTrackNodes::audioTrackNodes())
        items.push_back(node->getItem());
    // Listening begins before the values are read, so a change that lands between the two still
    // brings a refresh.
    listener.listenTo(items);
    updateButtons();
}

void TrackPreViewController::updateButtons()
{
    for (int t = 0; t < trackCount; ++t)
    {
        const auto* node = nodeOfTrack(t);
        // A track without a node keeps the look it had last.
        if (node == nullptr) continue;
        const auto& item = node->getItem();
        Column& c = columns[size_t(t)];
        // One property holds both states of the effects button: 1 is selected, 2 is frozen, and
        // other values show neither.
        const int fx = int(item.getProperty(IDs::fxButton));
        // The toggles are set without notification because JUCE would otherwise run onClick:
        // showing a mute would write it back, and showing an arm would ask the studio to toggle it
        // again.
        c.mute->setToggleState(float(item.getProperty(IDs::muteButton)) != 0.0f, juce::dontSendNotification);
        c.fx->setSelected(fx == 1);
        c.fx->setFreezed(fx == 2);
        c.solo->setToggleState(float(item.getProperty(IDs::soloButton)) != 0.0f, juce::dontSendNotification);
        c.arm->setToggleState(int(item.getProperty(IDs::recButton)) == 1, juce::dontSendNotification);
        // Channels are stored from 0 and shown from 1, so a stored 0 reads "Channel 1".
        c.channel->setButtonText("Channel " + juce::String(int(item.getProperty(IDs::preferredInputChannel)) + 1));
    }
}

void TrackPreViewController::updateGUI()
{
    for (int t = 0; t < trackCount; ++t)
        if (const auto* node = nodeOfTrack(t))
        {
            // These come from the node and not from its item, so the listener brings no news of
            // them and they need regular reading.
            columns[size_t(t)].meter->setValue(node->getLevel());
            columns[size_t(t)].led->setVisible(node->isClipping());
        }
}

void TrackPreViewController::armLongPressed(int track)
{
    auto* studio = StudioManager::shared();
    if (studio == nullptr || studio->isFreeezing()) return;
    // The studio stops before the question is asked, so it stays stopped after a "No" as well.
    studio->stop();
    // The answer may come much later, so "Yes" carries just the track number and asks for the
    // studio afresh.
    QNUEAlertController::presentAlertControllerWithTitle(
        "Erase Track", "Do you want to erase this Track?",
        {QNUEAlertAction::actionWithTitle("No", 1), QNUEAlertAction::actionWithTitle("Yes", 0, [track] {
             StudioRequests::withStudio([track](StudioManager& s) { s.eraseAudioOnTrack(track); });
         })});
}

void TrackPreViewController::didPressChannelButton(int track)
{
    // The picker reports only a channel, so the track it was opened for is remembered here.
    // Without a node it opens at channel 0.
    changingChannelTrack = track;
    const auto* node = nodeOfTrack(track);
    const int channel = node == nullptr ? 0 : int(node->getItem().getProperty(IDs::preferredInputChannel));
    picker = ChannelSelectionViewController::present(*columns[size_t(track)].channel, *this, channel);
}

void TrackPreViewController::didSelectChannel(int channel)
{
    // Looked up again because the nodes may have changed while the picker was open; if the track
    // has none now, the choice is dropped.
    auto* node = nodeOfTrack(changingChannelTrack);
    if (node == nullptr) return;
    QN::DAW::ProjectItem(node->getItem()).setProperty(IDs::preferredInputChannel, channel, false);
    // Follows the write, so that the mapping is applied with the new channel in the item.
    StudioRequests::withStudio([](StudioManager& studio) { studio.applyInputChannelsMapping(); });
}

void TrackPreViewController::resized()
{
    const float width = float(getWidth()) / float(trackCount);
    for (int t = 0; t < trackCount; ++t)
    {
        Column& c = columns[size_t(t)];
        // The rows have fixed heights and need 196 pixels with the margins; on a lower page the
        // channel button is the first to shrink. In a column 120 wide, 104 remain inside the
        // margins, so mute, effects and solo get about 34.7 each, less 2 on every side.
        auto column = juce::Rectangle<float>(width * float(t), 0.0f, width, float(getHeight())).reduced(8.0f, 4.0f);
        column.removeFromTop(18.0f);
        const auto meterArea = column.removeFromTop(62.0f);
        c.meter->setBounds(meterArea.withSizeKeepingCentre(96.0f, 58.0f).toNearestInt());
        // Placed from the meter's rounded bounds, so the meter has to be laid out first.
        c.led->setBounds(juce::Rectangle<int>(12, 12).withPosition(c.meter->getRight() - 14, c.meter->getY() + 3));
        column.removeFromTop(6.0f);
        auto row = column.removeFromTop(30.0f);
        const float third = row.getWidth() / 3.0f;
        c.mute->setBounds(row.removeFromLeft(third).reduced(2.0f).toNearestInt());
        c.fx->setBounds(row.removeFromLeft(third).reduced(2.0f).toNearestInt());
        c.solo->setBounds(row.reduced(2.0f).toNearestInt());
        column.removeFromTop(6.0f);
        c.arm->setBounds(column.removeFromTop(30.0f).reduced(2.0f).toNearestInt());
        column.removeFromTop(6.0f);
        c.channel->setBounds(column.removeFromTop(30.0f).reduced(2.0f).toNearestInt());
    }
}

void TrackPreViewController::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff202225));
    const float width = float(getWidth()) / float(trackCount);
    g.setFont(appFont(11.0f, true));
    for (int t = 0; t < trackCount; ++t)
    {
        const int x = int(width * float(t));
        g.setColour(juce::Colour(0xff3a3d42));
        if (t > 0) g.drawVerticalLine(x, 0.0f, float(getHeight()));
        g.setColour(juce::Colours::white.withAlpha(0.8f));
        // Fits in the strip that `resized` leaves free above the meters, which ends 22 pixels
        // down, while the text ends at 18.
        g.drawText("INPUT " + juce::String(t + 1), x, 4, int(width), 14, juce::Justification::centred);
    }
}
