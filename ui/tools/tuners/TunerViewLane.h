#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// The needle lane of the tuner display: a row of segments, the middle one the only full-height one, of
// which at most one is lit. Main thread only.
class TunerViewLane : public juce::Component
{
public:
    TunerViewLane();

    void setNumSegments(int count);
    int numSegments() const { return segmentCount; }
    // A short middle segment (the compact style) instead of a full-height one; takes effect at the next build.
    void setMiddleSegmentFull(bool full) { middleFull = full; }
    void setColours(juce::Colour off, juce::Colour on);

    // Lights segment v (clamped into the lane); -1 puts the lit one out.
    void setValue(int v);
    // The lit segment, -1 when none.
    int litSegment() const;
    juce::Rectangle<int> segmentBounds(int i) const;

    static int limit(int value, int min, int max);

    void resized() override;

private:
    class Segment : public juce::Component
    {
    public:
        juce::Colour fill;
        void paint(juce::Graphics& g) override { g.fillAll(fill); }
    };
    void rebuildSegments();
    void colour(int i, juce::Colour c);

    int segmentCount = 0;
    bool middleFull = true;
    juce::Colour offColour;
    juce::Colour onColour;
    std::vector<std::unique_ptr<Segment>> segments;
    int lastLit = -1;
    bool lastLitOn = false;
};
