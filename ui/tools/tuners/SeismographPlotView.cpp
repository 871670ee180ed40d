#include "ui/tools/tuners/SeismographPlotView.h"

#include <array>
#include <cmath>
#include <utility>

namespace
{
constexpr int clipPoints = 81;
const juce::Colour traceColour(0, 255, 0);

// y = 5x within +-0.1, and 0.5 + 0.25 log2(|x| / 0.1) with the sign of x beyond.
float clipRule(float x)
{
    const float a = std::fabs(x);
    if (a <= 0.1f) return 5.0f * x;
    return std::copysign(0.5f + 0.25f * std::log2(a / 0.1f), x);
}
} // namespace

SeismographPlotView::SeismographPlotView()
{
    setInterceptsMouseClicks(false, false);
    std::array<float, clipPoints> table{};
    for (int k = 0; k < clipPoints; ++k) table[size_t(k)] = clipRule(-1.0f + float(k) / 40.0f);
    clipper.setTable(table.data(), clipPoints, -1.0f, 1.0f, 0.0f, 0.0f);
    setWaveMode(true);
}

float SeismographPlotView::dotY(float cents) const
{
    return float(getHeight()) / 2.0f - scale * getClippedDot(cents / 100.0f);
}

void SeismographPlotView::addDot(float cents)
{
    if (points.empty()) return;
    points.erase(points.begin());
    points.push_back(cents);
}

void SeismographPlotView::setWaveMode(bool on)
{
    wavesShown = on;
    points.assign(size_t(juce::jmax(0, on ? getWidth() : getWidth() - traceMargin)), gap);
    wave = nullptr;
    repaint();
}

juce::Path SeismographPlotView::path() const
{
    juce::Path p;
    if (wavesShown)
        wavePath(p);
    else
        tracePath(p);
    return p;
}

// A gap moves the pen without drawing; the first value after one starts one point to its left.
void SeismographPlotView::tracePath(juce::Path& p) const
{
    const float middle = float(getHeight()) / 2.0f;
    p.startNewSubPath(0.0f, middle);
    bool previousGap = false;
    for (size_t i = 0; i < points.size(); ++i)
    {
        const float x = float(i);
        const float v = points[i];
        if (v < -100.0f)
        {
            p.startNewSubPath(x, middle);
            previousGap = true;
            continue;
        }
        const float y = dotY(v);
        if (i == 0)
            p.startNewSubPath(0.0f, y);
        else if (previousGap)
            p.startNewSubPath(i < 2 ? 0.0f : x - 1.0f, y);
        p.lineTo(x, y);
        previousGap = false;
    }
}

void SeismographPlotView::wavePath(juce::Path& p) const
{
    if (wave == nullptr) return;
    const float w = float(getWidth());
    const float middle = float(getHeight()) / 2.0f;
    p.startNewSubPath(w + 1.0f, middle);
    for (int i = 0; i < wave->count; ++i) p.lineTo(w - float(i), middle - 100.0f * wave->samples[size_t(i)]);
}

// The glow is a soft halo of the line, drawn as wider, fainter strokes beneath it: a blurred shadow of
// the line looks much the same and costs many times more on a plot repainted every frame.
void SeismographPlotView::paint(juce::Graphics& g)
{
    const juce::Path line = path();
    if (glow)
        for (const auto& [width, alpha] :
             {std::pair{9.0f, 0.08f}, std::pair{6.0f, 0.12f}, std::pair{3.5f, 0.2f}})
        {
            g.setColour(traceColour.withMultipliedAlpha(alpha));
            g.strokePath(line, juce::PathStrokeType(width, juce::PathStrokeType::curved,
                                                    juce::PathStrokeType::rounded));
        }
    g.setColour(traceColour);
    g.strokePath(line, juce::PathStrokeType(1.0f));
}
