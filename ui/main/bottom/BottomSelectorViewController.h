#pragma once

#include "ui/kit/GlobalMenuNewsCircle.h"
#include "ui/kit/Idiom.h"
#include "ui/kit/SectionButton.h"
#include "ui/main/bottom/BottomSelectorDelegate.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class AppManager;
namespace QN::ZRB::TK
{
class LooperManager;
class MetronomeManager;
class TunerManager;
} // namespace QN::ZRB::TK

// The strip along the bottom of the main screen: the section buttons of the bottom pages, the news badge,
// the compact tuner with its switch, the input and output meters with their level sliders, the recorder's
// transport, the metronome with its beat light, and the cover over the transport while the looper is
// active. On a phone it pages sideways through its pages; on a tablet it wraps round three pages beside
// the section buttons. It polls the tuner, the meters and the metronome 25 times a second. Main thread only.
class BottomSelectorViewController : public juce::Component
{
public:
    // The section buttons' tags, which the main screen dispatches on.
    enum Tag
    {
        presetsTag = 0,
        songTag = 1,
        looperTag = 2,
        drumsTag = 3,
        studioTag = 4,
        toolsTag = 5,
        menuTag = 6,
        calibrationTag = 7,
    };
    static constexpr double refreshSeconds = 0.04;

    BottomSelectorViewController(Idiom idiom, bool acousticEdition);
    ~BottomSelectorViewController() override;

    // None of these is owned; each outlives the bar or is cleared first.
    void setDelegate(BottomSelectorDelegate* owner);
    // The core's settings: the meters, the levels and the input route. Setting it re-reads the sliders.
    void setSettingsDelegate(AppManager* core);
    void setTunerManager(QN::ZRB::TK::TunerManager* tuner);
    // Setting it shows or hides the transport's cover.
    void setLooperManager(QN::ZRB::TK::LooperManager* looper);
    // The recorder's metronome.
    void setMetronomeManager(QN::ZRB::TK::MetronomeManager* metronome);

    // The section buttons; the acoustic edition's tablet buttons and the calibration button are null in the
    // other editions.
    SectionButton* presetsButton();
    SectionButton* toolsButton();
    SectionButton* songButton();
    SectionButton* looperButton();
    SectionButton* drumsButton();
    SectionButton* studioButton();
    SectionButton* menuButton();
    SectionButton* presetsAcousticButton();
    SectionButton* toolsAcousticButton();
    SectionButton* songAcousticButton();
    SectionButton* looperAcousticButton();
    SectionButton* drumsAcousticButton();
    SectionButton* studioAcousticButton();
    SectionButton* adjustAcousticButton();
    // The tablet's recorder button (tag 4) and the acoustic edition's calibration button (tag 7, else null).
    SectionButton* recorderButton();
    SectionButton* calibrationButton();

    // The unread-news badge: the main screen sets its count and visibility.
    GlobalMenuNewsCircle& newsCircle();

    void enableTimer(bool on);

    void resized() override;

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};
