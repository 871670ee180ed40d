#pragma once

#include "dsp/engine/ParameterRef.h"
#include "ui/kit/ContactSheet.h"
#include "ui/kit/Idiom.h"

#include <functional>
#include <vector>

class AppManager;
class StompViewControllerDataSource;

// A contact sheet of every effect model's stomp panel, as the pedalboard makes it from the registry: each
// panel drawn with its model loaded in the first stomp section (the section then gets its model back), in
// a grid over the idiom's reference frame with its model id under it; an id without a panel leaves its
// cell empty. It loads models, so it is drawn over a rig nobody plays: the snapshots'. Main thread only.
class StompContactSheet final : public ContactSheet
{
public:
    static constexpr int modelCount = 92;

    StompContactSheet(AppManager& core, const StompViewControllerDataSource& dataSource, Idiom idiom);

    // Loads the model into the section (its bypass as the model's default) and waits until the section
    // holds it; false when it never does.
    static bool load(AppManager& core, int model, Section section);
    // The pictures of the model indexes below `count`, each drawn by `draw`, which may load models into the
    // section; the section then gets its model back.
    static std::vector<juce::Image> drawEach(AppManager& core, Section section, int count,
                                             const std::function<juce::Image(int)>& draw);

    // The panel picture of a model id; invalid when it has none.
    const juce::Image& panelImage(int model) const { return picture(model); }
};
