#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <vector>

// One piece of a clip's waveform strip: the stretch from `from` to `to` (fractions of the clip's peak data)
// resampled to one level a pixel column, the largest peak byte of each column's stretch, and drawn as one
// outline mirrored about the middle, filled in white at alpha 0.5. Takes no clicks.
class WaveformView final : public juce::Component
{
public:
    static constexpr juce::uint32 waveColour = 0x80ffffff;

    WaveformView();

    // The levels of `columns` pixel columns over the fractions `from` to `to` of the peak bytes; zero where
    // the stretch runs past the data.
    static std::vector<uint8_t> resample(const std::vector<uint8_t>& peaks, float from, float to, int columns);

    // Shares the clip's peak bytes; resamples them for the piece's width, which must be set first.
    void setWaveData(std::shared_ptr<const std::vector<uint8_t>> peaks, float from, float to);
    const std::vector<uint8_t>& levels() const { return resampled; }
    float mapFrom() const { return from; }
    float mapTo() const { return to; }
    int absIndex = 0;
    juce::Rectangle<int> unresized;

    void paint(juce::Graphics& g) override;

private:
    std::shared_ptr<const std::vector<uint8_t>> original;
    std::vector<uint8_t> resampled;
    float from = 0.0f;
    float to = 0.0f;
};
