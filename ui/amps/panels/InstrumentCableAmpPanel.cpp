#include "ui/amps/panels/InstrumentCableAmpPanel.h"

#include "ui/amps/panels/AmpCable.h"
#include "ui/kit/UXButton.h"

namespace
{
// The cable from the inputs to the chassis, in the panel's points.
const juce::Rectangle<int> cableFrame{0, 230, 360, 70};
} // namespace

void InstrumentCableAmpPanel::loadView()
{
    FilmStripAmpPanel::loadView();
    mainCable = &addView(makeAmpCable(cableImage, cableFrame));
}

void InstrumentCableAmpPanel::redraw(int)
{
    const UXButton* selector = controlWithTag(instruments);
    slideCableTo(*mainCable, selector && selector->value() != 0.0f ? cableOnX : cableOffX);
}
