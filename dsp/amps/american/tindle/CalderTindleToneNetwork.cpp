/*
 * Describes a two-pot tone network as resistors and capacitors between numbered nodes and has
 * rcNetworkSystem turn that list into a five-state system. The short overload hands the fitted
 * values to the long one, which accepts another set. Nothing is kept between calls, so a pot move
 * means building the whole system again.
 */
#include "dsp/amps/american/tindle/CalderTindleToneNetwork.h"

#include "dsp/blocks/filters/RcNetworkSystem.h"

#include <cmath>

namespace QN::ZRB::FX::VN3
{
namespace
{
constexpr float taper = 3.321928f;

// Element values fitted to the network's measured gains at 100 Hz, 1 kHz, 3 kHz and 10 kHz at the
// default pots and with both pots at their top.
constexpr CalderTindleToneComponents tindle{.plate = 224958.2,
                                            .plateLoad = 5190186.0,
                                            .coupling = 1.763808e-8,
                                            .volume = 716056.0,
                                            .bright = 3.601176e-12,
                                            .tone = 680845.0,
                                            .toneCap = 7.009063e-10,
                                            .gridCoupling = 3.95585e-6,
                                            .gridLeak = 460795.5,
                                            .divider = 167492.1,
                                            .dividerBypass = 7.544211e-11,
                                            .load = 34135.25,
                                            .gain = 0.6881449};
} // namespace

ContinuousSystem<5> calderTindleToneNetwork(const CalderTindleToneComponents& k, float volume, float tone)
{
    // At volume 0.5, v is 0.1 and the pot splits into about 644451 ohms above the wiper and 71607
    // below. The 1 ohm added to each part keeps it from reaching zero at an end stop.
    const double v = std::pow(volume, taper), t = std::pow(tone, taper);
    enum Node : int
    {
        // Ground stays at 0 and output stays last, because nodes takes output's value, 6, as the
        // count of nodes besides ground.
        ground,
        plate,
        volumeTop,
        wiper,
        toneBottom,
        grid,
        output,
        nodes = output,
    };
    // A pot of value R is two resistances 1 + R x and 1 + R (1 - x).
    const std::array<RcBranch, 7> resistors{{
        {plate, ground, k.plateLoad},
        {volumeTop, wiper, 1.0 + k.volume * (1.0 - v)},
        {wiper, ground, 1.0 + k.volume * v},
        {wiper, toneBottom, 1.0 + k.tone * t},
        {grid, ground, k.gridLeak},
        {grid, output, k.divider},
        {output, ground, k.load},
    }};
    // Each capacitor adds a state, so a sixth would also change the 5 in the template arguments
    // and return types.
    const std::array<RcBranch, 5> capacitors{{
        {plate, volumeTop, k.coupling},
        {volumeTop, wiper, k.bright},
        {toneBottom, ground, k.toneCap},
        {wiper, grid, k.gridCoupling},
        {grid, output, k.dividerBypass},
    }};
    ContinuousSystem<5> s = rcNetworkSystem<nodes, 5>(resistors, capacitors, plate, k.plate, output);
    for (double& c : s.c)
        c *= k.gain;
    // The direct term needs the same factor as c, or the gain would reach only part of the output.
    s.d *= k.gain;
    return s;
}

ContinuousSystem<5> calderTindleToneNetwork(float volume, float tone)
{
    return calderTindleToneNetwork(tindle, volume, tone);
}

} // namespace QN::ZRB::FX::VN3
