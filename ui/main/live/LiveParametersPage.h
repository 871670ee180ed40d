#pragma once

#include "dsp/engine/ParameterRef.h"
#include "platform/base/ScopedObservers.h"
#include "ui/kit/Idiom.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class AppManager;
class UXButton;

// The live screen's page of one section's parameters: a knob for each continuous parameter and a switch for
// each on/off one the core lists for live mode, each with its name and its display text, in a grid that
// scrolls when it is taller than the page. A control sets its parameter through the core's write path and
// follows the core's parameter changes; holding one 1.5 s starts MIDI learn of the parameter the core maps
// it to, unless a learn is running. A change of a parameter that chooses which others are shown, or of the
// section's model, builds the page again. Main thread only.
class LiveParametersPage : public juce::Component
{
public:
    static constexpr float holdToLearnSeconds = 1.5f;

    LiveParametersPage(AppManager& core, Section section, Idiom idiom);
    ~LiveParametersPage() override;

    Section section() const { return rigSection; }
    // The controls, in the core's order; their tags are the parameter ids.
    std::vector<UXButton*> controls() const;
    UXButton* control(int parameter) const;
    juce::String nameOf(int parameter) const;
    juce::String displayTextOf(int parameter) const;

    void resized() override;
    void paint(juce::Graphics& g) override;

private:
    struct Cell;

    void build();
    void layOut();
    void changed(Cell& cell);
    void follow(const Platform::Notification& n);
    void learn(int parameter);
    Cell* cellOf(int parameter) const;

    AppManager& core;
    Section rigSection;
    Idiom idiom;
    juce::Viewport viewport;
    juce::Component content;
    std::vector<std::unique_ptr<Cell>> cells;
    Platform::ScopedObservers observers;
};
