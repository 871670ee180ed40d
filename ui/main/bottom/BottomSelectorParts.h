#pragma once

// The bar's views and the objects it works with, shared by its behaviour and its layout.
#include "platform/base/ScopedObservers.h"
#include "ui/main/bottom/BottomSelectorViewController.h"

#include <array>
#include <memory>

// A page of the bar's pager with the arrows to its neighbours.
struct BottomSelectorPage : juce::Component
{
    std::unique_ptr<juce::ArrowButton> prev, next;
};

// The section buttons by tag; null where a tag has none.
using BottomSectionButtons = std::array<std::unique_ptr<SectionButton>, 8>;

struct BottomSelectorViewController::Parts
{
    static constexpr int sectionCount = 8;
    using Buttons = BottomSectionButtons;
    using Page = BottomSelectorPage;

    Parts(Idiom idiom, bool acoustic, bool smallPhone)
        : idiom(idiom), acousticEdition(acoustic), smallPhone(smallPhone)
    {
    }

    bool tablet() const { return idiom == Idiom::tablet; }
    // The section buttons a user sees: the pad area's of the edition on a tablet, the first page's on a
    // phone.
    Buttons& shownButtons() { return tablet() && acousticEdition ? acousticButtons : buttons; }

    Idiom idiom;
    bool acousticEdition;
    bool smallPhone;
    BottomSelectorDelegate* delegate = nullptr;
    AppManager* settings = nullptr;
    QN::ZRB::TK::TunerManager* tuner = nullptr;
    QN::ZRB::TK::LooperManager* looper = nullptr;
    QN::ZRB::TK::MetronomeManager* metronome = nullptr;

    std::array<Page, 4> views;
    juce::Component padButtonsView, padButtonsViewAcoustic;
    Buttons buttons, acousticButtons;
    GlobalMenuNewsCircle news;
    std::unique_ptr<BottomSelectorScrollView> scroll;
    juce::Component scrollContent;
    std::unique_ptr<PageControl> dots;
    std::unique_ptr<InfiniteScrollView> infinite;

    TunerView tunerView;
    SectionButton tunerButton{"BottomSectionTuner", -1};
    juce::Label inMeterLabel{"in", "IN"}, outMeterLabel{"out", "OUT"};
    SettingsMeter inputMeter, outputMeterL, outputMeterR;
    BottomLevelSlider inputSlider{"BottomSectionSliderThumbDown", "BottomSectionSliderTrack"};
    BottomLevelSlider outputSlider{"BottomSectionSliderThumbUp", "BottomSectionSliderTrack"};
    SectionButton rewindButton{"BottomSectionRewind", -1};
    SectionButton playButton{"BottomSectionPlay", -1};
    SectionButton recButton{"BottomSectionRecord", -1};
    SectionButton metronomeButton{"BottomSectionMetronome", -1};
    BeatLight metronomeImage{"BottomSectionMetronomeLight"};
    juce::TextButton disabledButton{"Looper on"};
    HoldRecogniser metronomeHold{metronomeButton, metronomeHoldSeconds};
    // A long press ends in a release that is no tap: the button's click at that release is skipped, and
    // every release, heard after the button's own, clears the mark.
    bool holdEnded = false;
    struct ReleaseWatcher : juce::MouseListener
    {
        explicit ReleaseWatcher(bool& mark) : holdEnded(mark) {}
        void mouseUp(const juce::MouseEvent&) override { holdEnded = false; }
        bool& holdEnded;
    } releaseWatcher{holdEnded};
    bool inputRouteUSBAudio = false;
    // The rewind flashes started; only the last one's end deselects the button.
    int rewindFlashes = 0;
    double rewindFlashEnd = 0.0; // on the high-resolution millisecond counter
    Platform::ScopedObservers observers;
};
