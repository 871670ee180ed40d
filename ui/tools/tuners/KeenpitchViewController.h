#pragma once

#include "ui/tools/tuners/KeenpitchLiveViewController.h"
#include "ui/tools/tuners/KeenpitchSettingsViewController.h"
#include "ui/tools/tuners/KeenpitchStudioViewController.h"
#include "ui/tools/tuners/KeenpitchTuning.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace QN::ZRB::TK
{
class TunerManager;
class KeenpitchManager;
struct TunerWaveFrame;
} // namespace QN::ZRB::TK

// The precision tuner screen, opened over the live rig: the live, studio and settings panels switched by
// the footer's buttons, and the animation that reads the precision tuner 60 times a second while the tuner
// is on. While it is shown the basic tuner is bypassed, so the rig's tuner step feeds the precision tuner;
// switching on and muting act on the basic tuner. Main thread only.
class KeenpitchViewController : public juce::Component, public KeenpitchTuning, private juce::Timer
{
public:
    static constexpr int animationHz = 60;
    // Ticks after switching on that hold A0 in tune while no note is heard.
    static constexpr int stayOnTicksAtStart = 4;
    static constexpr int footerHeight = 50;

    KeenpitchViewController(QN::ZRB::TK::TunerManager& basicTuner, QN::ZRB::TK::KeenpitchManager& keenPitch,
                            Platform::UserDefaults& defaults);
    ~KeenpitchViewController() override;

    // Its host calls these as it shows the screen and when the close button asks it to go.
    void willAppear();
    void closePressed();
    std::function<void()> onClose;

    void setTunerOn(bool on);
    bool isTunerOn() const;
    void setTunerMute(bool on);
    bool isTunerMute() const;
    void setTunerOscEnabled(bool on);
    float getTunerFrequency() const;
    const float* getTunerDots();
    const QN::ZRB::TK::TunerWaveFrame* getTunerWave();
    juce::String getSettingsText() const { return settings.getSettingsText(); }

    void setTunerSensitivity(float sensitivity) override;
    void setTunerReferenceValue(float hz) override;
    void setTunerTemperament(int temperament) override;
    void setTunerRootKey(int key) override;
    void setTunerTransposition(int semitones) override;
    float getMeterInValue() const override { return 0.0f; }

    void animationTick();
    bool isAnimating() const { return isTimerRunning(); }

    KeenpitchLiveViewController& livePanel() { return live; }
    KeenpitchStudioViewController& studioPanel() { return studio; }
    KeenpitchSettingsViewController& settingsPanel() { return settings; }
    juce::Button& liveButton() { return liveTab; }
    juce::Button& studioButton() { return studioTab; }
    juce::Button& settingsButton() { return settingsTab; }
    juce::Button& closeButton() { return close; }

    void resized() override;
    void paint(juce::Graphics& g) override;

private:
    void timerCallback() override { animationTick(); }
    void enableAnimation(bool on);
    void show(juce::Component& panel, juce::Button& tab);

    QN::ZRB::TK::TunerManager& basic;
    QN::ZRB::TK::KeenpitchManager& keenpitch;
    int stayOnTicks = 0;
    KeenpitchLiveViewController live{*this};
    KeenpitchStudioViewController studio{*this};
    KeenpitchSettingsViewController settings;
    juce::TextButton liveTab{"Live"}, studioTab{"Studio"}, settingsTab{"Settings"}, close{"Close"};
};
