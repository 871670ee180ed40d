#pragma once

#include "dsp/blocks/filters/TransferCurveTable.h"
#include "tools/tuners/TunerWaveFrame.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// The precision tuner's plot, drawn in green: in trace mode a scrolling line of deviations, one point per
// value with the newest on the right, a value below -100 cents leaving a gap; in wave mode one oscilloscope
// frame across the width, its first point on the right. Deviations are squeezed by a curve that is linear
// within 10 cents and gains one step per doubling beyond, so 5, 10, 20 and 40 cents sit on the grid lines
// a quarter of the scale apart. Fed by its host; main thread only.
class SeismographPlotView : public juce::Component
{
public:
    // The value of an empty point.
    static constexpr float gap = -666.0f;
    // Points left free right of the trace, where the playhead stands.
    static constexpr int traceMargin = 40;

    SeismographPlotView();

    // The squeezed deviation of x (cents / 100), flat beyond +-1.
    float getClippedDot(float x) const { return clipper.lookup(x); }
    // Where a deviation in cents is drawn, from the top.
    float dotY(float cents) const;
    // Points per unit of the squeezed deviation (128 on every screen we have).
    void setScale(float pointsPerUnit) { scale = pointsPerUnit; }

    void addDot(float cents);
    const std::vector<float>& dots() const { return points; }
    void setWaveData(const QN::ZRB::TK::TunerWaveFrame* frame) { wave = frame; }
    const QN::ZRB::TK::TunerWaveFrame* waveData() const { return wave; }
    // Stores the mode and empties the trace (and forgets the frame).
    void setWaveMode(bool on);
    bool waveMode() const { return wavesShown; }
    void setUseGlow(bool on) { glow = on; }
    bool useGlow() const { return glow; }

    // The line the plot strokes.
    juce::Path path() const;
    void paint(juce::Graphics& g) override;

private:
    void tracePath(juce::Path& path) const;
    void wavePath(juce::Path& path) const;

    QN::ZRB::TK::TransferCurveTable clipper;
    float scale = 128.0f;
    std::vector<float> points;
    const QN::ZRB::TK::TunerWaveFrame* wave = nullptr;
    bool wavesShown = true;
    bool glow = false;
};
