/*
 * Holds one strip at a time and passes the host's show, hide, resize and timer calls on to it.
 * `createStripForTrack` may run before or after the container appears: `shown` records which, so a
 * strip made early gets its `viewWillAppear` with the container and a late one gets it at once.
 */
#include "ui/studio/screens/strips/ChannelStripContainer.h"

#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/screens/lanes/StudioTrackViewsFactory.h"
#include "ui/studio/screens/strips/StripImageNames.h"

ChannelStripContainer::ChannelStripContainer(Idiom layoutIdiom) : idiom(layoutIdiom)
{
    setComponentID("ChannelStripContainer");
    if (idiom == Idiom::phone)
    {
        stripBackground.setImage(StripImageNames::named(StripImageNames::channelBackground).image,
                                 juce::RectanglePlacement::stretchToFit);
        stripBackground.setInterceptsMouseClicks(false, false);
        addAndMakeVisible(stripBackground);
    }
}

ChannelStripContainer::~ChannelStripContainer()
{
    stopTimer();
}

// The old strip is told it disappears and is destroyed before the factory makes the next, so two
// strips never exist together.
void ChannelStripContainer::createStripForTrack(int track)
{
    if (strip != nullptr)
    {
        strip->viewDidDisappear();
        strip.reset();
    }
    strip = studioChannelStripForTrack(track);
    if (strip == nullptr) return;
    // On the phone this moves the sends out of the strip and into the container; the strip still
    // owns them.
    if (auto* sends = strip->getSendsView(); sends != nullptr && idiom == Idiom::phone)
        addAndMakeVisible(sends);
    addAndMakeVisible(*strip);
    resized();
    if (shown) strip->viewWillAppear();
}

void ChannelStripContainer::activateTimer(bool on)
{
    // A running timer is left alone, as starting it again would restart its countdown.
    if (!on)
        stopTimer();
    else if (!isTimerRunning())
        startTimerHz(refreshHz);
}

void ChannelStripContainer::timerCallback()
{
    // With no studio manager the meter still moves.
    if (auto* studio = StudioManager::shared(); studio != nullptr && studio->isFreeezing()) return;
    if (strip != nullptr) strip->timerCallback();
}

void ChannelStripContainer::viewWillAppear()
{
    shown = true;
    if (strip != nullptr) strip->viewWillAppear();
    activateTimer(true);
}

void ChannelStripContainer::viewDidDisappear()
{
    shown = false;
    if (strip != nullptr) strip->viewDidDisappear();
    activateTimer(false);
}

void ChannelStripContainer::paint(juce::Graphics& g)
{
    if (idiom == Idiom::phone && !stripBackground.getImage().isValid()) g.fillAll(juce::Colour(0xff141517));
}

void ChannelStripContainer::resized()
{
    stripBackground.setBounds(getLocalBounds());
    if (strip == nullptr) return;
    if (idiom == Idiom::tablet)
    {
        strip->setBounds(getLocalBounds());
        return;
    }
    // In a container 400 wide the strip starts at x = 320 and its sends at x = 240.
    const int w = getWidth(), h = getHeight();
    strip->setBounds(w - phoneColumn, 0, phoneColumn, h);
    if (auto* sends = strip->getSendsView()) sends->setBounds(w - 2 * phoneColumn, 0, phoneColumn, h);
}
