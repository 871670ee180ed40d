/*
 * Turns a stretch of a clip's peak bytes into one level per pixel column, then fills the mirrored
 * outline of those levels. setWaveData() samples at the width the component has at that moment and
 * paint() works from the stored levels alone, so a later change of width needs another
 * setWaveData() call.
 */
#include "ui/studio/screens/lanes/WaveformView.h"

#include <algorithm>
#include <cmath>

WaveformView::WaveformView()
{
    setInterceptsMouseClicks(false, false);
    setOpaque(false);
}

// Neighbouring columns share their boundary. With 100 peaks, fractions 0 to 1 and 5 columns, span
// is 99 and column 1 takes the largest of bytes 24 to 48.
std::vector<uint8_t> WaveformView::resample(const std::vector<uint8_t>& peaks, float mapFrom, float mapTo,
                                            int columns)
{
    std::vector<uint8_t> out(size_t(std::max(columns, 0)), 0);
    const auto a = int64_t(peaks.size());
    if (a < 1 || columns <= 1) return out;
    const auto start = int64_t(double(a) * double(mapFrom));
    const auto end = int64_t(double(a) * double(mapTo));
    const int64_t span = end - start - 1;
    const int64_t g = columns - 1;
    for (int64_t i = 0; i < columns; ++i)
    {
        const int64_t s = start + span * i / g;
        const int64_t e = start + span * (i + 1) / g;
        if (s < 0) continue;
        if (s >= a || e >= a) break;
        const auto first = peaks.begin() + s;
        // With more columns than peaks a stretch can be empty; the single byte at its start then
        // stands in, as max_element over nothing has no element to read.
        out[size_t(i)] = e > s ? *std::max_element(first, peaks.begin() + e) : *first;
    }
    return out;
}

void WaveformView::setWaveData(std::shared_ptr<const std::vector<uint8_t>> peaks, float mapFrom, float mapTo)
{
    original = std::move(peaks);
    from = mapFrom;
    to = mapTo;
    resampled = resample(original != nullptr ? *original : std::vector<uint8_t>{}, from, to, getWidth());
    repaint();
}

void WaveformView::paint(juce::Graphics& g)
{
    const auto n = int(resampled.size());
    if (n == 0) return;
    const float half = float(getHeight() / 2);
    const auto r = [&](int i) { return std::round(std::min(float(resampled[size_t(i)]) / 255.0f, 1.0f) * half); };
    const auto x = [&](int i) { return i == n - 1 ? float(n) + 1.5f : float(i) + 0.5f; };
    juce::Path outline;
    outline.startNewSubPath(-1.5f, half - r(0));
    for (int i = 1; i < n; ++i)
        outline.lineTo(x(i), half - r(i));
    for (int i = n - 1; i >= 0; --i)
        outline.lineTo(x(i), half + r(i) + 0.5f);
    outline.closeSubPath();
    g.setColour(juce::Colour(waveColour));
    g.fillPath(outline);
}
