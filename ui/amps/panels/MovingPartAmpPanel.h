#pragma once

#include "ui/amps/panels/FilmStripAmpPanel.h"
#include "ui/kit/UXButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>


// A frame in points of the amp area, as rows write it.
struct AmpFrame
{
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    operator juce::Rectangle<float>() const { return {x, y, width, height}; }
};

// What the amp panels with moving parts, lamps and stepped selectors share over the film-strip panel:
// finding a control by its tag, pictures of their own (cables, lamps, knob caps) whose frames are given in
// points of the tablet's 1024-point-wide amp area and scale with the panel, moving one of those frames,
// switches of their own, and selectors driven by a hidden companion parameter: holding the selector learns
// the companion and the companion's automation tints it. Main thread only.
class MovingPartAmpPanel : public FilmStripAmpPanel
{
public:
    // The width of the amp area the frames are given in.
    static constexpr float referenceWidth = 1024.0f;

    using FilmStripAmpPanel::FilmStripAmpPanel;

    // A view's frame in points of the amp area (its origin may lie outside the panel).
    juce::Rectangle<float> referenceFrame(const juce::Component& view) const;

    void resized() override;
    void onHoldTimeOut(UXButton& control) override;
    void onMidiGuiParameterAutomated(int parameter) override;

protected:
    // The control of the tag is driven by the companion: MIDI learns it and its automation tints the control.
    void learnsCompanion(int tag, int companion);
    // A switch of the class at the frame, in the first free switch outlet (so the base fills it, holds it to
    // learn and reports its touches to `onButton`); null when every outlet is taken.
    template <typename Control> Control* addSwitch(int tag, juce::Rectangle<float> frame)
    {
        for (UXButton*& outlet : switches)
            if (!outlet)
            {
                Control& made = own(std::make_unique<Control>());
                made.setTag(tag);
                connect(made, &StompControllerBase::onButton);
                addAndMakeVisible(made);
                keepAt(made, frame);
                outlet = &made;
                return &made;
            }
        return nullptr;
    }
    // Where a picture lies: over the panel's controls, or over the body under them.
    enum class Layer
    {
        controls,
        body,
    };
    // A picture of the named image, taking no touch, at the frame.
    juce::ImageComponent& addPicture(const std::string& image, juce::Rectangle<float> frame,
                                     Layer layer = Layer::controls);
    // Keeps a view at a frame in points of the amp area; a view already kept moves there.
    void keepAt(juce::Component& view, juce::Rectangle<float> frame);
    // Moves a kept view's frame origin along one axis, the rest of its frame unchanged.
    void moveX(juce::Component& view, float x);
    void moveY(juce::Component& view, float y);

private:
    struct Kept
    {
        juce::Component* view;
        juce::Rectangle<float> frame;
    };
    Kept* keptOf(const juce::Component& view);
    int companionOf(int tag) const;
    std::vector<Kept> kept;
    std::vector<std::pair<int, int>> companions; // the control's tag, its companion
};
