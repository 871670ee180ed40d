#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

// The waveform of a loop as a ring of short radial lines around the view's centre. The samples of a
// recording are reduced to one peak per `sampleRate` samples; the peaks are grouped so that the ring holds
// about one line per point of its circumference, each line as long as the largest peak of its group. The
// drawn points are kept in the track's cache file, so that the ring comes back after a restart. Drawing
// units: 1 is half the view's height. Main thread only.
class WaveformViewController : public juce::Component
{
public:
    WaveformViewController();

    // Appends samples of the recording and rebuilds the points.
    void updateBuffer(const float* samples, int count);
    void clear();
    // Writes the points (nothing when there are none, and an existing file stays); false when it failed.
    bool saveCacheToFile(const std::string& path) const;
    // Reads the points of a cache file; no file empties the display. The peaks are not touched.
    void loadCacheFromFile(const std::string& path);

    void setWaveformColor(juce::Colour colour);
    juce::Colour waveformColor() const { return colour; }
    // The largest magnitude of the next `count` values from `at`, which moves past them; 0 for none.
    static float getMaxAbsValueFromIterator(std::vector<float>::const_iterator& at, size_t count);

    const std::vector<float>& points() const { return audioDataToVisualize; }
    size_t peakCount() const { return audioData.size(); }
    float radius() const { return ringRadius; }
    float circumference() const { return ringCircumference; }
    // The ends of point i's line in the view's coordinates.
    juce::Line<float> lineOfPoint(size_t i) const;

    static constexpr unsigned sampleRate = 256;
    static constexpr unsigned waveformHeightInPixels = 20;
    static constexpr float startAngle = juce::MathConstants<float>::halfPi;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void fitPointsToRing();

    std::vector<float> overflowAudioData;
    std::vector<float> audioData;
    std::vector<float> audioDataToVisualize;
    float ringRadius = 0.0f;
    float ringCircumference = 0.0f;
    juce::Colour colour = juce::Colours::red;
};
