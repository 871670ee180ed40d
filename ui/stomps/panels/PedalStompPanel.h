#pragma once

#include "ui/stomps/StompControllerBase.h"

#include <memory>

// What the rocker, choir, morph and pitch-fix panels share on top of the panel base: the views they make
// and keep, their own writes and reads of the section's parameters, the automation tint of the controls
// outside the base's arrays, and the model's panel image under everything. Main thread only.
class PedalStompPanel : public StompControllerBase
{
public:
    explicit PedalStompPanel(int model) : shownModel(model) {}

    int model() const { return shownModel; }
    // The base's loading, then the layout for the size the panel already has.
    void viewDidLoad() override;

protected:
    // The model's panel image behind everything.
    void addModelPanelImage();
    // Shows a view the panel made and keeps it for the panel's life.
    template <typename View> View& show(std::unique_ptr<View> view)
    {
        View& kept = own(std::move(view));
        addAndMakeVisible(kept);
        return kept;
    }
    // Whether the parameter's integer part is 1 (a switch on, a position at its top); false for -1.
    bool isOn(int parameter) const;
    // The knob outlet with the tag, or null.
    UXKnob* knobWithTag(int tag) const;

private:
    int shownModel;
};
