#pragma once

#include "ui/kit/SectionButton.h"
#include "ui/kit/UXSwitch.h"
#include "ui/main/controls/UXKnob.h"
#include "ui/stomps/feedkill/FeedKillButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <string>

class FeedKillManager;

// The feedback killer's pedal: the four notches as buttons showing their frequency (a tap switches a
// learned notch off and on, a long press frees it), Learn (a second of measuring shown by a progress ring;
// a second press cancels), the footswitch that bypasses the whole effect and the LED lit while it is
// active. Every action saves the manager's record. Without a manager it is inert. Main thread only.
class FeedKillStompController final : public juce::Component, private juce::Timer
{
public:
    static constexpr int width = 258, height = 360;
    // Learning: 20 ticks of 0.05 s.
    static constexpr int tickMilliseconds = 50;
    static constexpr int learnTicks = 20;

    FeedKillStompController();
    ~FeedKillStompController() override;

    // Keeps the manager (not owned) and shows its state.
    void setManager(FeedKillManager* manager);
    FeedKillManager* manager() const { return feedKill; }

    void rebuild();
    void rebuildFilterButtons();
    void updateFilterButtonLabel(FeedKillButton& button);
    void activateTimer(bool on);
    bool isLearning() const { return isTimerRunning(); }

    // The actions of the footswitch, Learn and the filter buttons.
    void bypassPressed();
    void learnPressed();
    void filterButtonPressed(FeedKillButton& button);
    void filterButtonLongPressed(FeedKillButton& button);

    // The title of a learned filter of that frequency: whole hertz, or kilohertz from 1000 Hz on.
    static std::string frequencyTitle(float hz);

    // Outlets.
    juce::ImageComponent onOffLed;
    std::array<std::unique_ptr<FeedKillButton>, 4> filterButtons;
    SectionButton learnButton{"FeedKillLearnButton", 0};
    UXSwitch bypassSwitch;
    UXKnob progressCircle;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void timerCallback() override;
    void save();

    FeedKillManager* feedKill = nullptr;
    int ticks = 0;
};
