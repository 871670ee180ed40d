/*
 * Supplies the numbers that turn the general three-state power-amp stage into this amp's; the
 * processing itself is inherited. The record is filled by position, so its entries must follow the
 * field order of FlexiPowerAmpMember. The output curve is odd about zero and flattens at its ends:
 * it climbs 6.5812 from 0 to 0.7 but only 0.014 from 2.8 to 3.5. The rest values 560.5747 and
 * 0.001693434 are each written twice with nothing tying the copies, so change both.
 */
#include "dsp/amps/american/velmira/CalderVelmiraPowerAmp.h"

namespace QN::ZRB::FX::VN3
{
namespace
{
using M = FlexiPowerAmpMember;

// The tubes' output at the middle node voltages.
constexpr CurveAnchor outputShape[] = {{-3.5, -33.244}, {-2.8, -33.23}, {-2.1, -26.061}, {-1.4, -15.091},
                                       {-0.7, -6.5812}, {0.0, 0.0},     {0.7, 6.5812},   {1.4, 15.091},
                                       {2.1, 26.061},   {2.8, 33.23},   {3.5, 33.244}};

// The supply's rest input: the tubes draw 0.0205656 / -2.9885058 and 0.001693434 / -3.0459766 amperes.
const M velmiraMember{{-3.5f,
                       3.5f,
                       {-33.244f, -20.690161f, 0.0f, 20.690161f, 33.244f},
                       -0.0068815724f,
                       -0.00055596114f,
                       {415, 485, 555},
                       {413, 483, 553},
                       outputShape},
                      {0, 1},
                      true,
                      M::PortLaw::diodePair,
                      777,
                      -2.0f,
                      2.0f,
                      2.0f,
                      3,
                      {{{0, 0, -0.045454547f},
                        {0, 2, -20000.0f},
                        {1, 1, -0.0967118f},
                        {1, 2, 42553.19f},
                        {2, 0, 0.25f},
                        {2, 1, -0.25f},
                        {2, 2, -22.5f}}},
                      7,
                      {{{0, 1, -20000.0f}, {1, 2, -42553.19f}}},
                      20000.0f,
                      -50.084f,
                      {485.0f, 483.0f, 0.001693434f, 0.0f},
                      {560.5747f, 0.0205656f, 0.001693434f},
                      false,
                      1.0f,
                      M::VolumeLaw::linear,
                      1.0f,
                      1.0f,
                      1.0f,
                      1.0306274f,
                      1.0f,
                      -2.9885058f,
                      -3.0459766f,
                      560.5747f,
                      true,
                      false,
                      M::OutputFilters::none,
                      0.0f};
} // namespace

// Returns a reference into the constant record, which has static storage, so callers may hold it
// without owning it.
const PowerTubeCharacteristic& calderVelmiraTubes()
{
    return velmiraMember.tube;
}

// The template argument 3 goes with the record's matrix entries, whose row and column indices run
// from 0 to 2; a supply with another number of states needs both changed.
CalderVelmiraPowerAmp::CalderVelmiraPowerAmp() : FlexiPowerAmpStage<3>(velmiraMember) {}

} // namespace QN::ZRB::FX::VN3
