/*
 * Lays the feedback killer's pedal in a container that fills the page and hands the manager
 * straight to the pedal, which is the one place the page keeps it.
 */
#include "ui/stomps/feedkill/FeedKillViewController.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "ui/kit/QNTooltips.h"

FeedKillViewController::FeedKillViewController(Idiom shownIdiom, bool smallPhoneScreen)
    : idiom(shownIdiom), smallPhone(smallPhoneScreen)
{
    setComponentID("FeedKillViewController");
    backButton.setButtonText("BACK");
    backButton.onClick = [this] { backPressed(); };
    addAndMakeVisible(stompContainerView);
    stompContainerView.addAndMakeVisible(stomp);
    // Added after the container, which covers the whole page, so the button stays in front of it.
    addAndMakeVisible(backButton);
}

void FeedKillViewController::setFeedKillManager(FeedKillManager* manager)
{
    stomp.setManager(manager);
}

void FeedKillViewController::backPressed()
{
    QNTooltips::shared().closeTips();
    Platform::NotificationCenter::shared().post(Platform::Notifications::Screens::displayFeedKill);
}

void FeedKillViewController::displayTipsIfNecessary() const
{
    if (idiom == Idiom::phone) QNTooltips::shared().displayTipsIfNecessary(tipsKey);
}

int FeedKillViewController::stompTop() const
{
    if (idiom == Idiom::tablet) return -7;
    return smallPhone ? -2 : 48;
}

void FeedKillViewController::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff1c1c1a));
}

void FeedKillViewController::resized()
{
    stompContainerView.setBounds(getLocalBounds());
    // Centres by halves: on a page 400 wide the left edge is 200 - 129 = 71. The bounds count from
    // the container, which starts at the page's own origin.
    stomp.setBounds(getWidth() / 2 - FeedKillStompController::width / 2, stompTop(),
                    FeedKillStompController::width, FeedKillStompController::height);
    backButton.setBounds(8, 8, 64, 32);
}
