#include "ui/studio/screens/recorder/RecorderViewController.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "ui/kit/AppFont.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/screens/main/StudioScreenNotifications.h"
#include "ui/studio/screens/strips/StripImageNames.h"

#include <cstdio>

namespace names = Platform::Notifications;

namespace
{
// The studio manager while it has a project to play; the page shows and moves nothing without one.
StudioManager* loadedStudio()
{
    auto* studio = StudioManager::shared();
    return studio != nullptr && studio->isProjectLoaded() && studio->getProjectSampleRate() > 0.0f ? studio
                                                                                                   : nullptr;
}

float positionSeconds(const StudioManager& studio)
{
    return float(studio.getPosition()) / studio.getProjectSampleRate();
}

constexpr const char* levelStep = "RecorderLevelStep";
constexpr const char* levelStrip = "RecorderLevelStrip";
constexpr const char* markerTrack = "RecorderMarkerTrack";
constexpr const char* markerCap = "RecorderMarkerCap";
} // namespace

RecorderViewController::RecorderViewController(Idiom idiom) : layoutIdiom(idiom)
{
    setComponentID("RecorderViewController");
    for (UXLevel* level : std::initializer_list<UXLevel*>{&timeCursor, &timeCursorFine})
    {
        level->setLevelImages(StripImageNames::named(levelStep), StripImageNames::named(levelStrip));
        level->onValueChanged = [this, level] { timeCursorMoved(*level); };
    }
    timeCursor.setComponentID("timeCursor");
    timeCursorFine.setComponentID("timeCursorFine");
    timeCursorFine.sensibility = fineSensibility;
    timeCursorFine.beginTrackingIsRelative = true;
    timeCursorFine.hideStrip();
    timeMarker.setCursorImages(StripImageNames::named(markerTrack), StripImageNames::named(markerCap));
    timeMarker.setInterceptsMouseClicks(false, false);
    for (juce::Label* label : std::initializer_list<juce::Label*>{&timeLabel, &documentNameLabel})
    {
        label->setJustificationType(juce::Justification::centred);
        label->setColour(juce::Label::textColourId, juce::Colour(0xffe8e2d0));
    }
    timeLabel.setFont(appFont(28.0f, true));
    documentNameLabel.setFont(appFont(18.0f, true));
    documentNameLabel.onTap = [this] { projectNamePressed(); };
    timeLabel.setText(timeText(0.0f), juce::dontSendNotification);
    channelsScrollView.setViewedComponent(&stripsContent, false);
    channelsScrollView.setScrollBarsShown(false, false, false, true);
    for (juce::Component* part :
         std::initializer_list<juce::Component*>{&tape, &channelsScrollView, &timeCursor, &timeCursorFine,
                                                 &timeMarker, &timeLabel, &documentNameLabel})
        addAndMakeVisible(part);
    observers.observe(names::Studio::projectLoaded, this, &RecorderViewController::rebuildFromProject);
}

RecorderViewController::~RecorderViewController()
{
    stopTimer();
}

std::string RecorderViewController::timeText(float seconds)
{
    const int t = int(seconds);
    char text[32];
    if (t < 3600)
        std::snprintf(text, sizeof text, "%02d:%02d", (t / 60) % 60, t % 60);
    else
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", t / 3600, (t / 60) % 60, t % 60);
    return text;
}

void RecorderViewController::timeCursorMoved(UXLevel& sender)
{
    auto* studio = loadedStudio();
    if (studio == nullptr) return;
    if (&sender == &timeCursorFine) timeCursor.setValue(timeCursorFine.value());
    const float v = timeCursor.value();
    const float duration = studio->state().projectDuration;
    tape.setPosition(v * duration, true);
    studio->setPosition(int32_t(studio->getProjectSampleRate() * duration * v));
    if (studio->isPlaying()) return;
    updateTimeLabel();
    updateTimeCursor();
}

void RecorderViewController::projectNamePressed()
{
    Platform::NotificationCenter::shared().post(StudioScreenNotifications::projectNamePressed);
}

void RecorderViewController::rebuildFromProject()
{
    if (auto* studio = StudioManager::shared())
        documentNameLabel.setText(studio->state().projectName, juce::dontSendNotification);
}

void RecorderViewController::transportNotificationObserver()
{
    auto* studio = StudioManager::shared();
    if (studio != nullptr && studio->isPlaying())
        tape.animateStart();
    else
        tape.animateStop();
    updateTimeCursorInteraction();
}

void RecorderViewController::updateTimeCursorInteraction()
{
    auto* studio = StudioManager::shared();
    const bool accepts = studio == nullptr || !studio->isRecording();
    timeCursor.setInterceptsMouseClicks(accepts, accepts);
    timeCursorFine.setInterceptsMouseClicks(accepts, accepts);
}

void RecorderViewController::updateTimeCursor()
{
    timeMarker.setValue(timeCursor.value());
    timeCursorFine.setValue(timeCursor.value());
}

void RecorderViewController::updateTimeLabel()
{
    if (const auto* studio = loadedStudio())
        timeLabel.setText(timeText(positionSeconds(*studio)), juce::dontSendNotification);
}

void RecorderViewController::timerCallback()
{
    const auto* studio = loadedStudio();
    if (studio == nullptr || studio->isFreeezing()) return;
    timeCursor.setValue(positionSeconds(*studio) / studio->state().projectDuration);
    updateTimeCursor();
    updateTimeLabel();
    for (const auto& strip : strips)
        strip->timerCallback();
}

void RecorderViewController::enableTimer(bool on)
{
    if (!on)
        stopTimer();
    else if (!isTimerRunning())
        startTimer(refreshMs);
}

void RecorderViewController::viewWillAppear()
{
    appeared = true;
    shownObservers.removeAll();
    shownObservers.observe(names::Studio::transportStateDidChange, this,
                           &RecorderViewController::transportNotificationObserver);
    rebuildFromProject();
    updateTimeCursorInteraction();
    transportNotificationObserver();
    for (const auto& strip : strips)
        strip->viewWillAppear();
    enableTimer(true);
}

void RecorderViewController::viewDidDisappear()
{
    appeared = false;
    shownObservers.removeAll();
    for (const auto& strip : strips)
        strip->viewDidDisappear();
    enableTimer(false);
}

int RecorderViewController::positionWidth() const
{
    const auto track = StripImageNames::named(markerTrack), cap = StripImageNames::named(markerCap);
    return juce::roundToInt(track.width() + cap.width());
}

// The page, and the unlit run of the two position levels.
void RecorderViewController::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xff17181a));
    g.setColour(juce::Colour(0xff2a2b2e));
    for (const UXLevel* level : std::initializer_list<const UXLevel*>{&timeCursor, &timeCursorFine})
        g.fillRoundedRectangle(level->getBounds().toFloat(), 2.0f);
}

// On screen while it and every view above it are visible and it has a parent.
void RecorderViewController::followAppearance()
{
    bool shown = isVisible() && getParentComponent() != nullptr;
    for (auto* up = getParentComponent(); shown && up != nullptr; up = up->getParentComponent())
        shown = up->isVisible();
    if (shown && !appeared) viewWillAppear();
    if (!shown && appeared) viewDidDisappear();
}

VN4RecorderViewController::VN4RecorderViewController(Idiom idiom, bool smallPhoneScreen)
    : RecorderViewController(idiom)
{
    setComponentID("VN4RecorderViewController");
    if (!smallPhoneScreen)
    {
        for (auto* background : {&metersBackground1, &metersBackground2})
            background->setImage(StripImageNames::named("RecorderMetersBackground-568h").image,
                                 juce::RectanglePlacement::stretchToFit);
        glassBackground.setImage(StripImageNames::named("RecorderMetersGlass-568h").image,
                                 juce::RectanglePlacement::stretchToFit);
    }
    for (auto* background : {&metersBackground1, &metersBackground2})
    {
        background->setInterceptsMouseClicks(false, false);
        stripsContent.addAndMakeVisible(background);
    }
    for (int i = 0; i < stripCount; ++i)
    {
        strips.push_back(std::make_unique<VN4RecorderChannelStripViewController>(i));
        stripsContent.addAndMakeVisible(*strips.back());
    }
    glassBackground.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(glassBackground);
    setBounds(referenceBounds(idiom));
}

// The name and the cassette at the top, the time under it, the position controls with the marker, then the
// strips: four across the visible width, the other four a scroll away.
void VN4RecorderViewController::resized()
{
    const bool tablet = idiom() == Idiom::tablet;
    auto area = getLocalBounds().reduced(tablet ? 16 : 6);
    documentNameLabel.setBounds(area.removeFromTop(tablet ? 30 : 24));
    const int cassetteHeight = tablet ? 220 : 120;
    tape.setBounds(
        area.removeFromTop(cassetteHeight).withSizeKeepingCentre(cassetteHeight * 16 / 10, cassetteHeight));
    timeLabel.setBounds(area.removeFromTop(tablet ? 40 : 30));
    const int levelHeight = 14, width = std::min(area.getWidth(), positionWidth());
    timeCursor.setBounds(area.removeFromTop(levelHeight).withSizeKeepingCentre(width, levelHeight));
    area.removeFromTop(4);
    timeMarker.setBounds(area.removeFromTop(16).withSizeKeepingCentre(width, 16));
    area.removeFromTop(4);
    timeCursorFine.setBounds(area.removeFromTop(levelHeight).withSizeKeepingCentre(width, levelHeight));
    area.removeFromTop(tablet ? 12 : 6);
    channelsScrollView.setBounds(area);
    glassBackground.setBounds(area);
    const int w = area.getWidth() / visibleStrips, h = area.getHeight();
    stripsContent.setSize(w * stripCount, h);
    metersBackground1.setBounds(0, 0, w * visibleStrips, h);
    metersBackground2.setBounds(w * visibleStrips, 0, w * visibleStrips, h);
    for (int i = 0; i < stripCount; ++i)
        strips[size_t(i)]->setBounds(i * w, 0, w, h);
}
