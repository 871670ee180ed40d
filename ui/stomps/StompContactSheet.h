#pragma once

#include "ui/kit/Idiom.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class AppManager;
class StompViewControllerDataSource;

// A contact sheet of every effect model's stomp panel, as the pedalboard makes it from the registry: each
// panel drawn with its model loaded in the first stomp section (the section then gets its model back), in
// a grid over the idiom's reference frame with its model id under it; an id without a panel leaves its
// cell empty. It loads models, so it is drawn over a rig nobody plays: the snapshots'. Main thread only.
class StompContactSheet final : public juce::Component
{
public:
    static constexpr int modelCount = 92;

    StompContactSheet(AppManager& core, const StompViewControllerDataSource& dataSource, Idiom idiom);

    // The panel picture of a model id; invalid when it has none.
    const juce::Image& panelImage(int model) const { return panels[size_t(model)]; }
    // The cell of a model id in the grid.
    juce::Rectangle<int> cell(int model) const;

    void paint(juce::Graphics& g) override;

private:
    std::vector<juce::Image> panels;
    int columns;
};
