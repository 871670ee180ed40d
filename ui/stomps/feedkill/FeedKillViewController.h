#pragma once

#include "ui/kit/Idiom.h"
#include "ui/kit/SectionButton.h"
#include "ui/stomps/feedkill/FeedKillStompController.h"

#include <juce_gui_basics/juce_gui_basics.h>

class FeedKillManager;

// The feedback killer's page in the acoustic editions: the pedal centred in its container and a back
// button, which asks the main screen to close the page ("displayFeedKillNotification"). The main screen
// makes it, hands it the core's manager and shows it. Main thread only.
class FeedKillViewController final : public juce::Component
{
public:
    static constexpr const char* tipsKey = "FeedKill";

    FeedKillViewController(Idiom idiom, bool smallPhone);

    // Keeps the manager (not owned) and hands it to the pedal.
    void setFeedKillManager(FeedKillManager* manager);
    FeedKillManager* feedKillManager() const { return stomp.manager(); }

    // Closes the tooltips and posts "displayFeedKillNotification".
    void backPressed();
    // The page's tooltips on a phone; nothing on a tablet.
    void displayTipsIfNecessary() const;

    SectionButton backButton{"FeedKillBackButton", 0};
    juce::Component stompContainerView;
    FeedKillStompController stomp;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    // The pedal's top in its container: above it on a tablet and a small phone, lower on other phones.
    int stompTop() const;

    Idiom idiom;
    bool smallPhone;
};
