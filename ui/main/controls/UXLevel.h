#pragma once

#include "ui/kit/UXButton.h"

#include <memory>

// The linear control of the panels: a run of equal steps, horizontal (filling rightward) or vertical
// (filling upward), lit by clipping the lit strip image, so that a value change only resizes the clipping
// child. Its images are one step and the whole lit strip; the level runs horizontally when both have the
// same height. A touch jumps to its step (unless tracking is relative) and a drag moves the value along the
// axis, finer the further the finger goes across it. A double tap sets the button base's value. The level
// sends value-changed only: no touch events and no hold timer. Main thread only.
class UXLevel : public UXButton
{
public:
    // Takes the step image and the lit strip and draws the level; without a strip it has no steps.
    void setLevelImages(const NamedImage& step, const NamedImage& strip);

    // The lit steps as a fraction of the range, or the step count with `prefersIntegerControlValues`.
    float value() const override;
    // Sets the value, clamped to the range, without an event.
    void setValue(float value) override;
    // Clamps and stores a step count; sends value-changed when it changed and `forward`, or when it did not
    // and both `forward` and `force`.
    void updateValue(float steps, bool forward, bool force);
    // Resizes the clipping child to the lit steps.
    virtual void displaceFilmForCurrentValue();

    bool prefersIntegerControlValues = false;
    float sensibility = 1.0f;
    bool beginTrackingIsRelative = false;
    // One step stays lit at the value 0.
    bool showsAtZero = true;
    // The level fills from the other end.
    bool isBackwards = false;

    int filmCount() const { return steps; }
    bool isRight() const { return horizontal; }
    float currentValue() const { return current; }
    const juce::Component* stripViewClipper() const { return clipper.get(); }
    const juce::ImageComponent* theStripImage() const { return strip.get(); }

protected:
    int showsAtZeroOffset() const { return showsAtZero ? 1 : 0; }
    // The highest step count: the steps, less the one lit at zero.
    int range() const { return steps - showsAtZeroOffset(); }
    int oneHeight() const { return stepLength; }
    // Stores a step count clamped to the range and draws it when it changed.
    void setSteps(float count);
    void setCurrentValue(float count) { current = count; }
    bool hasStrip() const { return strip != nullptr; }
    // Only while there is a strip.
    juce::Component& clipperView() { return *clipper; }
    juce::ImageComponent& stripView() { return *strip; }

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void resized() override;

private:
    float clampedSteps(float count) const;

    float current = 0.0f;
    float ratio = 0.0f;
    juce::Point<float> firstTouchWhere;
    int firstTouchValue = 0;
    bool horizontal = false;
    int steps = 0;
    int stepLength = 0;
    std::unique_ptr<juce::Component> clipper;
    std::unique_ptr<juce::ImageComponent> strip;
};
