#pragma once

#include "tests/ui/kit/TouchTestSupport.h"
#include "ui/main/controls/UXKnob.h"

// The side of the test films' square frames, in points.
constexpr int cell = 10;

// Frame i of a test film: red = i, so a probe of what is shown names the frame.
inline juce::Colour frameColour(int i)
{
    return juce::Colour(static_cast<juce::uint8>(i), 0x40, 0x80);
}

// A film of `count` frames, `rows` to a column, numbered down the columns.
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
    return seenAt(knob, cell / 2, cell / 2).getRed();
}

// Touches the knob's centre and drags by the distance, leaving the finger down.
inline void dragBy(Finger& finger, juce::Point<float> by)
{
    const juce::Point<float> centre{cell / 2.0f, cell / 2.0f};
    finger.down(centre);
    finger.drag(centre + by);
}
