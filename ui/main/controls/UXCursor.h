#pragma once

#include "ui/kit/UXButton.h"

#include <string>

// The base of the faders: a cap image that moves along a track image, horizontally (0 at the left) or
// vertically (0 at the bottom), with a value 0 to 1 that a drag moves by the distance the cap travels.
// A touch start starts the hold timer and sends touch-down; moving the finger more than 7 points stops the
// timer, so a drag never starts MIDI learn; a drag that moves the cap sends value-changed; the touch end
// stops the timer and sends touch-up-inside. The text the owner gives is drawn on the cap. Main thread only.
class UXCursor : public UXButton
{
public:
    void setCursorImages(const NamedImage& track, const NamedImage& cap);

    float value() const override { return position; }
    // Places the cap at the value, clamped to 0 to 1; sends no event.
    void setValue(float value) override;

    void setDisplayValueText(const std::string& text);
    const std::string& displayValueText() const { return text; }

    // Where the cap is drawn, in the control's points.
    juce::Rectangle<float> capBounds() const;

protected:
    enum class Axis
    {
        horizontal,
        vertical,
    };
    explicit UXCursor(Axis axis);

    // Places the cap without an event; true when it moved.
    bool setPosition(float value);

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;

private:
    // The points the cap's travel covers from 0 to 1.
    float travel() const;

    Axis axis;
    NamedImage trackImage, capImage;
    float position = 0.0f;
    std::string text;
    juce::Point<float> touchStart;
    float valueAtTouchStart = 0.0f;
};
