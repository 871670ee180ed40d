#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

class UXButton;
class UXKnob;
class UXSwitch;

// The parts the rocker, choir, morph and pitch-fix panels are built of, and their layout helpers. The
// panels own what these make.
namespace PedalPanelParts
{

// The reference size the panels lay out in (a tablet's stomp slot); a panel of another size scales its parts
// with it.
inline constexpr float referenceWidth = 256.0f, referenceHeight = 688.0f;

// A two-state toggle with its tag.
std::unique_ptr<UXSwitch> toggle(int tag);
// A switch with its own images (off, lit).
std::unique_ptr<UXSwitch> switchWith(int tag, const std::string& off, const std::string& on);
// The footswitch: pressed (lit) while the switch is on, that is while the model is bypassed.
std::unique_ptr<UXSwitch> footswitch(int tag);
std::unique_ptr<juce::ImageComponent> image(const std::string& name);
// The status lamp, lit.
std::unique_ptr<juce::ImageComponent> lamp();

float scaleOf(const juce::Component& panel);
// A frame of the size in reference points, scaled, centred on the point.
juce::Rectangle<int> centred(juce::Point<float> centre, float width, float height, float scale);
// Centres the view at the share (x across, y down) of its parent, the panel, at the size in reference
// points, scaled with the panel.
void place(juce::Component& view, juce::Point<float> share, float width, float height);
// Spreads the views evenly across the area, each centred in its cell: knobs square, other controls
// two wide to three high.
void layRow(const std::vector<juce::Component*>& views, juce::Rectangle<float> area, float scale);

} // namespace PedalPanelParts
