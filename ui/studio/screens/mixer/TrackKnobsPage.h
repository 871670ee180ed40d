#pragma once

#include "platform/base/ScopedObservers.h"
#include "ui/main/controls/UXKnob.h"
#include "ui/studio/screens/mixer/NodeItemListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

namespace QN::DAW::Nodes
{
class DawNode;
}

// One of the tablet mixer's knob pages: a column per audio track with the track's volume and pan (and a
// button that makes the track the real-time one), its two send levels, or its high, mid and low EQ gains.
// Knob k (1-based) of track t has the tag n·t + k, n knobs to a column. A turn writes the knob's value to
// the track node's item without undo and shows the node's text for it; the knobs follow the items.
class TrackKnobsPage final : public juce::Component
{
public:
    enum class Kind
    {
        volumes,
        sends,
        eqs,
    };
    struct Knob
    {
        const juce::Identifier& property;
        float doubleTapValue;
        const char* caption;
    };
    static constexpr int trackCount = 8;

    explicit TrackKnobsPage(Kind kind);
    ~TrackKnobsPage() override;

    Kind kind() const { return pageKind; }
    // The knobs of a column, top to bottom.
    const std::vector<Knob>& knobsOfColumn() const;
    UXKnob* knobWithTag(int tag) const;
    // The knob of a track for one of the column's properties; null when the page has none.
    UXKnob* knobFor(int track, const juce::Identifier& property) const;
    // Volumes page: the button that makes track t the real-time track.
    juce::Button& trackSelectionButton(int track) const { return *selectButtons[size_t(track)]; }

    void viewWillAppear();
    void viewDidDisappear();
    void rebuildFromProject();
    void updateGui();
    // The track node's text for a property; empty without a node.
    std::string displayValueForParameter(const juce::Identifier& property, int track) const;

    void resized() override;
    void paint(juce::Graphics& g) override;

private:
    void knobMoved(UXKnob& knob, int offset);
    void updateTrackSelectionButtons(int realTime);
    QN::DAW::Nodes::DawNode* nodeWithTrackIndex(int track) const;

    const Kind pageKind;
    std::vector<QN::DAW::Nodes::DawNode*> nodes;
    std::vector<std::unique_ptr<UXKnob>> knobs; // by tag - 1
    std::vector<std::unique_ptr<juce::TextButton>> selectButtons;
    NodeItemListener listener;
    Platform::ScopedObservers always, whileShown;
};
