#pragma once

#include "ui/kit/ContactSheet.h"
#include "ui/kit/Idiom.h"

class AppManager;

// A contact sheet of every amp's panel, as the amp screen makes it from the registry in the tablet's amp
// area: a built amp's panel drawn with its model loaded in the amp section (the section then gets its model
// back), an amp not built yet under its disabled cover, in a grid over the idiom's reference frame with the
// amp index under each; an index without a panel (the acoustic amps) leaves its cell empty. It loads models,
// so it is drawn over a rig nobody plays: the snapshots'. Main thread only.
class AmpContactSheet final : public ContactSheet
{
public:
    AmpContactSheet(AppManager& core, Idiom idiom);

    // The panel picture of an amp index; invalid when it has none.
    const juce::Image& panelImage(int model) const { return picture(model); }
};
