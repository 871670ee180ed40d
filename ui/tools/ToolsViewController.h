#pragma once

#include "ui/tools/metronome/MetronomePanel.h"
#include "ui/tools/tuners/KeenpitchViewController.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The tools page of the main screens: it opens the precision tuner screen over the whole window (the
// component it is given) and takes it away when the screen is closed, and carries the practice metronome's
// controls. Main thread only.
class ToolsViewController : public juce::Component
{
public:
    ToolsViewController(QN::ZRB::TK::TunerManager& basicTuner, QN::ZRB::TK::KeenpitchManager& keenPitch,
                        Platform::UserDefaults& defaults, juce::Component& window);
    ~ToolsViewController() override;

    void openPrecisionTuner();
    bool isPrecisionTunerOpen() const { return precision.getParentComponent() != nullptr; }
    KeenpitchViewController& precisionTuner() { return precision; }
    juce::Button& precisionTunerButton() { return open; }
    void setMetronomeManager(QN::ZRB::TK::MetronomeManager* manager) { metronome.setMetronomeManager(manager); }
    MetronomePanel& metronomePanel() { return metronome; }

    void resized() override;

private:
    KeenpitchViewController precision;
    juce::Component& host;
    juce::TextButton open{"Precision Tuner"};
    MetronomePanel metronome;
};
