#pragma once

#include "ui/kit/NamedImage.h"
#include "ui/kit/OneShotTimer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

// The base of every panel control: a tag (on a panel, the id of the parameter the control drives), a value
// whose being non-zero lights the control, an image for each of its two states, the hold timer that starts
// MIDI learn, double-tap-to-value, the single-tap cycle and the automation tint. What a user does reaches the
// owner through the event callbacks. Main thread only.
class UXButton : public juce::Component
{
public:
    enum class State
    {
        normal,
        highlighted,
    };

    UXButton();
    ~UXButton() override;

    int tag() const { return controlTag; }
    void setTag(int tag) { controlTag = tag; }

    virtual float value() const { return storedValue; }
    // Stores the value and lights the control when it is not 0; sends no event.
    virtual void setValue(float value);
    bool isHighlighted() const { return highlighted; }
    void setHighlighted(bool on);

    // The image shown in a state; the highlighted state shows the normal image when it has none.
    void setImage(State state, NamedImage image);
    const NamedImage& image(State state) const;
    const NamedImage& shownImage() const;

    // The hold action: a one-shot timer of `seconds`, started by `startTimer`, that clears itself and runs
    // the action when it fires. `startTimer` does nothing without an action.
    void setTimerAction(std::function<void()> action, float seconds);
    void startTimer();
    void stopTimer();
    // Stops the hold timer once a touch has moved more than 7 points (across plus along) from its start: a
    // hold turned into a drag.
    void stopTimerIfMovedBy(juce::Point<float> moved);
    bool isTimerRunning() const { return holdTimer.isRunning(); }

    // Double-tap-to-value: enables it with that value and switches the single-tap cycle off.
    void setDoubleTapSetsValue(float value);
    bool doubleTapDontTriggerLatest = false;
    // The double-tap test of a touch start: a second tap inside the 129-point square centred on the previous
    // tap sets the value (or, when the value is already that one, restores the value from before, unless
    // `doubleTapDontTriggerLatest`), sends value-changed and answers true; any other touch is remembered.
    bool doubleTapSetsValueApply(const juce::MouseEvent& touch);

    // The single-tap cycle: each tap adds the increment, wrapping to 0 past `top`.
    void setSingleTapCycleIncrement(float increment);
    bool singleTapSetsValueApply(float top);

    // The automation tint: the state images tinted with `colorNormal` (when set) and `colorHighlight`.
    juce::Colour colorHighlight{juce::Colour::fromFloatRGBA(1.0f, 0.8f, 0.0f, 1.0f)};
    std::optional<juce::Colour> colorNormal;
    virtual void setUseColorHighlight(bool on);
    bool useColorHighlight() const { return tinted; }

    // The events a control sends, as the platform's control events.
    std::function<void()> onValueChanged;
    std::function<void()> onTouchDown;
    std::function<void()> onTouchUpInside;

protected:
    void sendValueChanged();
    void sendTouchDown();
    void sendTouchUpInside();
    // For controls that tint their images their own way: records the tint switch without touching images.
    void storeUseColorHighlight(bool on) { tinted = on; }

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    int controlTag = 0;
    float storedValue = 0.0f;
    bool highlighted = false;
    NamedImage normalImage, highlightedImage;
    std::optional<NamedImage> untintedNormal, untintedHighlighted;
    bool tinted = false;

    std::function<void()> holdAction;
    int holdMilliseconds = 0;
    OneShotTimer holdTimer;

    std::optional<float> doubleTapValue;
    float valueBeforeDoubleTap = 0.0f;
    std::optional<juce::Point<float>> lastTap;

    std::optional<float> cycleIncrement;
};
