#pragma once

#include "ui/studio/screens/lanes/LaneDrag.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// One pattern of a drum clip as a captioned panel: its style, its groove number and its role (MAIN A,
// FILL B, INTRO, or a rest's length), and the clip's cymbal mark when this panel carries it. A fill panel's
// drag goes to `onDrag`, with the pointer in the panel; its clicks go on to the clip. The main pattern's panel
// takes no clicks: the clip gets them. Main thread only.
class DrumFillView final : public juce::Component
{
public:
    static constexpr const char* cymbalOff = "Drums_CymbalOff";
    static constexpr const char* cymbalOn = "Drums_CymbalOn";

    struct Captions
    {
        juce::String style, groove, loop;
        bool operator==(const Captions&) const = default;
    };
    // The captions of a pattern name "Style_NGrooveN_NRole"; missing parts caption as empty.
    static Captions captionsFor(const juce::String& patternName);

    DrumFillView();

    juce::Label styleLabel, grooveLabel, loopLabel;
    juce::ImageComponent cymbalImage;
    std::function<void(LaneDrag::Phase, const juce::MouseEvent&)> onDrag;

    void setCaptions(const Captions& captions);
    Captions captions() const;
    // Black captions and the lit cymbal while the clip is selected.
    void setHighlighted(bool on);
    bool isHighlighted() const { return highlighted; }
    void hideLabels(bool hide);
    void setShowCymbal(bool show);
    bool showsCymbal() const { return showCymbal; }
    bool isCymbalVisible() const { return cymbalImage.isVisible(); }
    void setBorderColour(juce::Colour colour);
    juce::Colour getBorderColour() const { return border; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    void updateCymbal();

    juce::Colour border = juce::Colours::black;
    bool highlighted = false;
    bool showCymbal = false;
    juce::Rectangle<float> cymbalSize;
    LaneDrag drag;
};
