#pragma once

#include "tests/ui/kit/GuiTest.h"
#include "tests/ui/main/controls/SolidImage.h"
#include "tests/ui/main/controls/Touches.h"
#include "ui/main/controls/UXKnob.h"

// What the controls' tests share: films whose frames tell which one shows, probes of what a user sees, taps.

// The side of the test films' square frames, in points.
constexpr int cell = 10;
constexpr juce::Point<float> knobCentre{cell / 2.0f, cell / 2.0f};

// Frame i of a test film: red = i, so a probe of what is shown names the frame.
inline juce::Colour frameColour(int i)
{
    return juce::Colour(static_cast<juce::uint8>(i), 0x40, 0x80);
}

// A film of `count` frames, `rows` to a column, numbered down the columns, at one pixel a point.
inline NamedImage filmOf(int count, int rows)
{
    const int columns = (count + rows - 1) / rows;
    juce::Image image(juce::Image::ARGB, columns * cell, rows * cell, true);
    juce::Graphics g(image);
    for (int i = 0; i < count; ++i)
    {
        g.setColour(frameColour(i));
        g.fillRect(i / rows * cell, i % rows * cell, cell, cell);
    }
    return {image, 1.0f};
}

// The knob, one frame in size, on a single-column film of `count` frames.
inline void bindColumn(UXKnob& knob, int count)
{
    knob.setBounds(0, 0, cell, cell);
    knob.bindFilmStrips(filmOf(count, count), solidImage(cell, cell, juce::Colours::black));
}

// Where the film sits inside the knob's clipping child.
inline juce::Point<int> filmOrigin(UXKnob& knob)
{
    return knob.getChildComponent(0)->getChildComponent(0)->getPosition();
}

// The frame a user sees on the knob.
inline int frameSeen(UXKnob& knob)
{
    return seenAt(knob, knobCentre.toInt()).getRed();
}

inline void tap(juce::Component& component, juce::Point<float> at, int clicks = 1)
{
    press(component, at, clicks);
    release(component, at, at);
}

// Presses the knob's centre and drags it by the distance, leaving the finger down; answers where it is.
inline juce::Point<float> pressAndDrag(UXKnob& knob, juce::Point<float> by)
{
    press(knob, knobCentre);
    drag(knob, knobCentre, knobCentre + by);
    return knobCentre + by;
}

// Lifts the finger of a press at the knob's centre.
inline void lift(UXKnob& knob, juce::Point<float> at)
{
    release(knob, knobCentre, at);
}
