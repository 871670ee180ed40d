#pragma once

#include "ui/kit/UXButton.h"
#include "ui/main/controls/UXKnob.h"
#include "ui/stomps/panels/FilmStripStompPanel.h"

#include <array>
#include <memory>
#include <vector>

struct PanelControl;

// What the panels of the selector family share over the film-strip panel: reading and storing their
// section's parameters through the core, controls the layout record lacks (treated as its own), a layout
// control made of another class, finding a control by its tag, placing a view where the layout puts a
// parameter's control, tints for another parameter than the tag, and lamps. Main thread only.
class SelectorStompPanel : public FilmStripStompPanel
{
public:
    using FilmStripStompPanel::FilmStripStompPanel;

    void setupKnobsConnections() override;
    void setupButtonsConnections() override;
    void engineValuesToControls() override;
    void onMidiGuiParameterChanged(int parameter) override;
    void onMidiGuiParameterAutomated(int parameter) override;

    // The controls the panel adds to its layout, in the order added.
    const std::vector<UXButton*>& extraControls() const { return extras; }

protected:
    // The first control of the outlets (knobs, switches, the footswitch, sliders) or the panel's own with the
    // tag, or null.
    UXButton* controlWithTag(int tag) const;
    // The layout record's control of a parameter, or null.
    const PanelControl* layoutControl(int id) const;
    // A lamp standing above the layout's control of the parameter `below`, off.
    juce::ImageComponent& addLight(int below);
    // Lights a lamp or puts it out: hidden when off, or shown unlit.
    void showLight(juce::ImageComponent& light, bool lit, bool hideWhenOff = true);
    // Adds a control the layout record lacks, at x, y (fractions of the panel) with the width and height
    // given as fractions of the panel's width, connected to `action`. The panel treats it as the base treats
    // the outlets' controls: filled from the engine, moved by reports of its tag, held to learn, tinted and,
    // a knob, drawn from the film of its tag (or the panel's).
    template <typename Control>
    Control& addExtra(int tag, void (StompControllerBase::*action)(UXButton&), float x, float y, float width,
                      float height)
    {
        Control& made = makeControl<Control>(tag, action);
        place(made, x, y, width, height);
        extras.push_back(&made);
        return made;
    }
    // Takes the layout's control of that tag out of its outlet and puts a control of another class in its
    // place, connected to `action`, `width` x `height` (fractions of the panel's width) at the layout's
    // centre; null when the layout has no such control.
    template <typename Control, typename Outlet, size_t count>
    Control* replaceOutlet(std::array<Outlet*, count>& outlets, int tag, void (StompControllerBase::*action)(UXButton&),
                           float width, float height)
    {
        for (Outlet*& outlet : outlets)
            if (outlet && outlet->tag() == tag)
            {
                removeChildComponent(outlet);
                Control& made = makeControl<Control>(tag, action);
                outlet = &made;
                placeAtLayout(made, tag, width, height);
                return &made;
            }
        return nullptr;
    }
    // Places a view at the layout's centre of the parameter's control.
    void placeAtLayout(juce::Component& view, int id, float width, float height);

private:
    // A control of the panel with the tag, shown and connected to the action.
    template <typename Control> Control& makeControl(int tag, void (StompControllerBase::*action)(UXButton&))
    {
        Control& made = own(std::make_unique<Control>());
        made.setTag(tag);
        connect(made, action);
        addAndMakeVisible(made);
        return made;
    }

    std::vector<UXButton*> extras;
};
