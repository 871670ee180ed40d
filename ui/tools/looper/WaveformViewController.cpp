/*
 * Reduces incoming audio to a drawn ring in stages: updateBuffer collects samples in
 * overflowAudioData and moves full blocks as peaks to audioData, then fitPointsToRing condenses
 * these into audioDataToVisualize, which paint draws through lineOfPoint. resized supplies the
 * radius and circumference used for fitting and drawing, so the view needs a size before samples
 * can show. The cache functions handle the drawn points alone, so an updateBuffer after a load
 * replaces the loaded points with ones built from the peaks in memory.
 */
#include "ui/tools/looper/WaveformViewController.h"

#include "platform/base/FileUtilities.h"
#include "platform/base/ReplacementFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

WaveformViewController::WaveformViewController()
{
    setInterceptsMouseClicks(false, false);
}

// There is no end check: the caller must know that `count` values remain. Advancing the caller's
// iterator lets successive calls read adjoining blocks.
float WaveformViewController::getMaxAbsValueFromIterator(std::vector<float>::const_iterator& at, size_t count)
{
    float peak = 0.0f;
    for (size_t i = 0; i < count; ++i, ++at)
        peak = std::max(peak, std::abs(*at));
    return peak;
}

void WaveformViewController::updateBuffer(const float* samples, int count)
{
    if (samples != nullptr && count > 0) overflowAudioData.insert(overflowAudioData.end(), samples, samples + count);
    auto at = std::as_const(overflowAudioData).begin();
    size_t reduced = 0;
    // With 600 samples waiting, two blocks of 256 become peaks and 88 samples stay for the next
    // call. The erase comes after the loop because it invalidates `at`.
    for (; overflowAudioData.size() - reduced >= sampleRate; reduced += sampleRate)
        audioData.push_back(getMaxAbsValueFromIterator(at, sampleRate));
    overflowAudioData.erase(overflowAudioData.begin(), overflowAudioData.begin() + std::ptrdiff_t(reduced));
    fitPointsToRing();
    repaint();
}

// One point per group of `step` peaks, step chosen so that the points about fill the circumference; a
// partial group at the end waits for more peaks. A view without height has no ring to fit.
void WaveformViewController::fitPointsToRing()
{
    audioDataToVisualize.clear();
    const auto height = float(getHeight());
    if (height <= 0.0f) return;
    const size_t n = audioData.size();
    // At height 200 the circumference is about 565, so 1200 peaks give step 2 and 600 points,
    // while 500 peaks give step 1 and one point per peak.
    const auto step = size_t(std::max(1.0f, std::floor(float(n) / ringCircumference)));
    if (n < step) return;
    auto at = std::as_const(audioData).begin();
    for (size_t group = 0; group < n / step; ++group)
        audioDataToVisualize.push_back(getMaxAbsValueFromIterator(at, step) * float(waveformHeightInPixels) * 0.5f /
                                       (height * 0.5f));
}

void WaveformViewController::clear()
{
    audioData.clear();
    audioDataToVisualize.clear();
    // A leftover of the old recording would otherwise count into the first peak of the next one.
    overflowAudioData.clear();
    repaint();
}

bool WaveformViewController::saveCacheToFile(const std::string& path) const
{
    if (audioDataToVisualize.empty()) return true;
    return Platform::replaceFileContents(path, audioDataToVisualize.data(),
                                         audioDataToVisualize.size() * sizeof(float));
}

void WaveformViewController::loadCacheFromFile(const std::string& path)
{
    audioDataToVisualize.clear();
    std::vector<uint8_t> bytes;
    std::error_code missing;
    if (std::filesystem::is_regular_file(path, missing) && readFileToBytes(path, bytes))
    {
        // The division drops an incomplete float at the end: 10 bytes give 2 points.
        audioDataToVisualize.resize(bytes.size() / sizeof(float));
        std::memcpy(audioDataToVisualize.data(), bytes.data(), audioDataToVisualize.size() * sizeof(float));
        // A damaged file draws no wild lines.
        for (float& point : audioDataToVisualize)
            if (!std::isfinite(point)) point = 0.0f;
    }
    repaint();
}

void WaveformViewController::setWaveformColor(juce::Colour c)
{
    colour = c;
    repaint();
}

void WaveformViewController::resized()
{
    const float half = float(getHeight()) * 0.5f;
    // Insetting the ring by half the waveform height lets a full-scale line end at the view's top
    // edge. Height 200 gives inner 90 and radius 0.9, and a peak of 1 spans 0.8 to 1.0.
    const float inner = half - float(waveformHeightInPixels) * 0.5f;
    ringCircumference = inner * juce::MathConstants<float>::twoPi;
    ringRadius = half > 0.0f ? inner / half : 0.0f;
}

// Point i stands at startAngle - i * 2π / N (clockwise from the top), spread over the whole ring, its line
// running from radius - g to radius + g.
juce::Line<float> WaveformViewController::lineOfPoint(size_t i) const
{
    const float unit = float(getHeight()) * 0.5f;
    const auto centre = getLocalBounds().toFloat().getCentre();
    const float angle =
        startAngle - float(i) * juce::MathConstants<float>::twoPi / float(audioDataToVisualize.size());
    // Screen y grows downwards, hence the minus sign: point 0 lands at the top, and of four
    // points, point 1 lands on the right.
    const juce::Point<float> direction(std::cos(angle), -std::sin(angle));
    const float g = audioDataToVisualize[i];
    return {centre + direction * (ringRadius - g) * unit, centre + direction * (ringRadius + g) * unit};
}

void WaveformViewController::paint(juce::Graphics& g)
{
    if (audioDataToVisualize.empty()) return;
    g.setColour(colour);
    for (size_t i = 0; i < audioDataToVisualize.size(); ++i)
        g.drawLine(lineOfPoint(i), 2.0f);
}
