#pragma once

// What the studio's main screen owns, shared by the files of its concerns.
#include "platform/base/ScopedObservers.h"
#include "ui/kit/HoldRecogniser.h"
#include "ui/kit/OneShotTimer.h"
#include "ui/kit/PanRecogniser.h"
#include "ui/kit/Popover.h"
#include "ui/kit/SectionButton.h"
#include "ui/main/bottom/BeatLight.h"
#include "ui/studio/screens/lanes/GridView.h"
#include "ui/studio/screens/lanes/RulerView.h"
#include "ui/studio/screens/lanes/StudioHeaderView.h"
#include "ui/studio/screens/lanes/TrackLanesContainer.h"
#include "ui/studio/screens/main/ChannelStripPanel.h"
#include "ui/studio/screens/main/ProjectExporter.h"
#include "ui/studio/screens/main/StudioBarButton.h"
#include "ui/studio/screens/main/StudioViewController.h"
#include "ui/studio/screens/main/TimelineViewport.h"
#include "ui/studio/screens/mixer/MasterFxViewController.h"
#include "ui/studio/screens/projects/ProjectsViewController.h"

#include <functional>
#include <map>
#include <vector>

// A repeating timer that runs an action; enabling a running one changes nothing.
struct TickTimer final : juce::Timer
{
    std::function<void()> tick;
    void enable(bool on, int ms)
    {
        if (!on) return stopTimer();
        if (!isTimerRunning()) startTimer(ms);
    }
    void timerCallback() override { tick(); }
};

// The bar buttons of the screen, by outlet name: the image they are drawn with ("NAME" and
// "NAME_selected") and whether they sit on the phone's transport bar, the tablet's bar or both.
struct BarButtonSpec
{
    const char* outlet;
    const char* image;
    bool phone, tablet;
};
extern const std::vector<BarButtonSpec> studioBarButtons;

struct StudioViewController::Parts
{
    Parts(StudioManager& studio, Idiom idiom);

    StudioManager& studio;
    // The sizes of the screen's device class.
    const StudioLayoutMetrics metrics;
    std::map<std::string, std::unique_ptr<StudioBarButton>> buttons;
    SectionButton* projectSelectorButton = nullptr;
    juce::Component topBar, transport;
    // The tablet's column of track headers beside the lanes: a clipping view whose content follows the
    // lanes' vertical scroll.
    juce::Component headers, headersContent;
    std::vector<std::unique_ptr<StudioHeaderView>> headersArray;
    juce::ImageComponent gridBackground{"gridBackgroundImage"}, flap{"flapView"};
    juce::Label timeDigits{"timeDigits"};
    BeatLight metronomeImage{"MixerMetro"};
    RulerView ruler;
    GridView grid;
    TimelineViewport tracksScrollView;
    TrackLanesContainer tracksContainer;
    ChannelStripPanel strip;
    juce::Component loopPad, editPad, mixerContainer;
    juce::TextButton disabled{"disabledButton"};
    std::unique_ptr<Popover> popover;
    BPMPicker bpmPicker;
    ProjectExporter exporter;
    ProjectsViewController projects;
    juce::Component *mixer = nullptr, *recorder = nullptr, *masterFx = nullptr, *shown = nullptr;
    // The phone's own master effects page (the tablet's is a page of the mixer).
    std::unique_ptr<MasterFxViewController> phoneMasterFx;
    std::vector<SectionButton*> sections;
    std::unique_ptr<HoldRecogniser> metronomeHold;
    PanRecogniser indicatorPan, flapPan;
    TickTimer timer, metronomeTimer;
    OneShotTimer rewindFlash, rewindScroll, projectsFade;
    std::map<SectionButton*, OneShotTimer> flashes;
    Platform::ScopedObservers always, whileVisible;

    bool showCassetteView = true, tooltipsButtonState = false, digitsInSeconds = true;
    bool exportingSingleTrack = false, pinching = false, dragging = false, holdEnded = false, flapPanRefused = false;
    double zoom = 1.0, offsetRatio = 0.0;
    float pinchPointInSamples = 0.0f, lastYOffset = 0.0f;
    juce::Rectangle<int> zoomViewOriginalFrame;
    float indicatorPanPoint = 0.0f;
    float indicatorSample = 0.0f;
    // The area below the bars (above the phone's transport bar) that the timeline and the pages share.
    juce::Rectangle<int> body;
};
