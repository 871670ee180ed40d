#pragma once

#include "ui/kit/OneShotTimer.h"
#include "ui/kit/SectionButton.h"

#include <functional>

// One notch of the feedback killer's pedal: its tag is the filter index, its state the filter's status;
// it looks selected exactly while the notch is on and shows the notch's frequency as its title. A tap
// reaches `onTap`; a press held half a second without moving reaches `onLongPress`, and its release is no
// tap. Main thread only.
class FeedKillButton final : public SectionButton
{
public:
    static constexpr int longPressMilliseconds = 500;
    static constexpr float longPressSlop = 10.0f;

    explicit FeedKillButton(int filterIndex);

    int feedbackState() const { return state; }
    // Stores the state; 0, 1 and 2 also set the look, selected only for 2.
    void setFeedbackState(int feedbackState);

    std::function<void()> onTap, onLongPress;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;
    void clicked() override;

    int state = 0;
    bool held = false;
    OneShotTimer hold;
};
