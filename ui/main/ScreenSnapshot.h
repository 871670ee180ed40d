#pragma once

#include "ui/kit/Idiom.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

// The screen as the window shows it: given the idiom's reference rectangle as its bounds in a screen frame
// of that idiom, drawn at two pixels per point. The screen is back without a parent afterwards.
juce::Image snapshotScreen(juce::Component& screen, Idiom idiom);
// Writes the image as a PNG file, replacing the file at `path` atomically; false, keeping the old file,
// when it cannot.
bool writePng(const juce::Image& image, const std::string& path);
