/*
 * Keeps each knob, held to the law's range, and the load, and rebuilds the network from all four
 * stored values on every change, so the setters may run in any order.
 */
#include "dsp/amps/british-chime/tamber/TamberToneStack.h"

#include "dsp/amps/framework/ContinuousSystemFilter.h"

#include <algorithm>

namespace QN::ZRB::FX::VN3
{

void TamberToneStack::setBass(float x, float fs)
{
    bassKnob = std::clamp(x, law.bassFloor, 1.0f);
    design(fs);
}

void TamberToneStack::setMiddle(float x, float fs)
{
    middleKnob = std::clamp(x, law.middleFloor, law.middleCeiling);
    design(fs);
}

void TamberToneStack::setTreble(float x, float fs)
{
    trebleKnob = std::clamp(x, law.trebleFloor, law.trebleCeiling);
    design(fs);
}

void TamberToneStack::setLoad(double ohms, float fs)
{
    load = ohms;
    design(fs);
}

void TamberToneStack::design(float fs)
{
    // Without a rate or a ready network just the stored value changes; the next design call picks
    // it up.
    if (fs <= 0.0f || !network.isReady()) return;
    MarlowToneStackParts loaded = parts;
    loaded.load = load;
    discretizeInto(network, TamberToneStacks::atKnobs(loaded, bassKnob, middleKnob, trebleKnob, law), fs);
}

} // namespace QN::ZRB::FX::VN3
