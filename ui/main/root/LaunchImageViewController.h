#pragma once

#include "ui/kit/NamedImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

// The launch screen: its images one after another, each shown for a while and cross-faded into the next,
// scaled to fill its bounds. The main screen lays it over everything, fades it out and removes it. Main
// thread only.
class LaunchImageViewController final : public juce::Component, private juce::Timer
{
public:
    static constexpr double imageSeconds = 0.6;
    static constexpr double crossFadeSeconds = 0.3;

    void setImageNames(std::vector<std::string> names);
    const std::vector<std::string>& imageNames() const { return names; }
    // Shows the first image and starts the sequence.
    void displayAdvertising();
    // Every image's time and the cross-fades between them.
    double totalDisplayTime() const;
    double finalFadeOutTime() const { return 1.5; }

    void paint(juce::Graphics& g) override;

private:
    void timerCallback() override { repaint(); }

    std::vector<std::string> names;
    std::vector<NamedImage> images;
    double started = 0.0;
};
