#include "dsp/amps/framework/FlexiPowerAmpMember.h"

namespace QN::ZRB::FX::VN3::FlexiPowerAmpMembers
{
using M = FlexiPowerAmpMember;

// Field order: tube {drive lo, hi, outputs at lo, lo/2, 0, hi/2, hi, rest currents, axis1, axis2},
// table states, waveshaper; port law, points, range, divisor; states, A entries, count, B entries,
// P0, K0, initial X, initial u', u' starts at Vs; volume, law, input/output/supply scales, the five
// fixed settings, stored directly; oversampler clearing; output filters, high-pass corner.

const M jcm800{
    {-4.0f, 4.0f, {-29.75f, -26.532f, 0.0f, 27.004f, 29.165f}, -0.049007f, 0.00000057f, {300, 367, 420}, {300, 365, 420}},
    {0, 2}, true,
    M::PortLaw::diodePair, 777, -2.0f, 2.0f, 2.0f,
    3, {{{0, 1, -20000.0f}, {1, 0, 0.2f}, {1, 1, -64.0f}, {1, 2, -0.2f}, {2, 1, 20000.0f}}}, 5,
    {{{0, 1, -20000.0f}, {2, 2, -20000.0f}}}, 20000.0f, -50.084f,
    {367.0f, 0.006f, 365.0f, 0.0f}, {371.5f, 0.051f, 0.006f}, false,
    0.5f, M::VolumeLaw::square, 4.0f, 0.033333335f, 371.5f,
    1.5634441f, -3.597698f, 4.8505745f, 6.057471f, 1.0057471f, false, false,
    M::OutputFilters::highPass, 5.0f};

const M jcm900{
    {-4.0f, 4.0f, {-44.304f, -36.889f, 0.0f, 37.653f, 42.518f}, -0.18643f, -0.020761f, {415, 470, 500}, {410, 468, 490}},
    {0, 2}, false,
    M::PortLaw::diodePair, 501, -1.0f, 1.0f, 1.0f,
    3, {{{0, 1, -10000.0f}, {1, 0, 0.1f}, {1, 1, -50.0f}, {1, 2, -0.1f}, {2, 1, 20000.0f}, {2, 2, -0.17857143f}}}, 6,
    {{{0, 1, -10000.0f}, {2, 2, -20000.0f}}}, 10000.0f, -50.042f,
    {470.0f, 0.004f, 468.0f, 0.0f}, {483.5f, 0.11f, 0.0f}, false,
    0.5f, M::VolumeLaw::square, 4.0f, 0.022222223f, 483.5f,
    0.002441f, -5.35625f, 1.0f, 1.0f, 1.0f, false, false,
    M::OutputFilters::highPass, 5.0f, 0.24f};

const M haldenTripleXenode{
    {-0.25f, 0.25f, {-7.2029f, -6.8681f, -0.030996f, 6.9411f, 7.2039f}, -0.052222f, -0.0043159f, {320, 460, 520}, {320, 454, 520}},
    {0, 1}, true,
    M::PortLaw::diodePair, 777, -3.0f, 3.0f, 3.0f,
    3, {{{0, 0, -0.030174106f}, {0, 2, -9052.2314f}, {1, 2, 33333.336f}, {2, 0, 0.2f}, {2, 1, -0.2f}, {2, 2, -80.0f}}}, 6,
    {{{0, 1, -9052.2314f}, {1, 2, -33333.336f}}}, 9052.2314f, -50.126f,
    {460.0f, 454.0f, 0.0043f, 0.0f}, {0.0f, 0.052f, 0.0043f}, true,
    0.25f, M::VolumeLaw::square, 0.25f, 0.1369863f, 465.3f,
    -1.8390894f, -3.6781597f, 1.4597702f, 1.5172415f, 1.0f, false, true,
    M::OutputFilters::highPass, 5.0f};

const M cordaAC30{
    {-4.0f, 4.0f, {-12.661f, -12.3f, 0.0f, 14.678f, 15.118f}, -0.15351f, -0.013228f, {240, 310, 360}, {240, 304, 360}},
    {1, 2}, true,
    M::PortLaw::childLangmuir, 501, 0.0f, 500.0f, 1.0f,
    4, {{{0, 3, -66666.67f}, {1, 1, -173.16017f}, {1, 2, 173.16017f}, {1, 3, 66666.67f}, {2, 1, 118.06376f},
         {2, 2, -118.06376f}, {3, 0, 0.1f}, {3, 1, -0.1f}, {3, 3, -4.0f}}}, 9,
    {{{1, 1, -66666.67f}, {2, 2, -45454.547f}}}, 66666.67f, -50.0f,
    {317.3f, 310.0f, 304.0f, 0.1825f}, {339.0f, 0.168f, 0.0145f}, false,
    0.5f, M::VolumeLaw::linear, 4.0f, 0.061349697f, 339.0f,
    -2.517166f, -3.523059f, 2.09195f, 2.09195f, 1.0f, false, false,
    M::OutputFilters::highPass, 2.0f};

const M pelhamZMT5150{
    {-20.0f, 20.0f, {-15.531f, -15.531f, 0.0f, 15.531f, 15.531f}, -0.030318f, -0.0025057f, {400, 460, 520}, {400, 458, 520}},
    {0, 1}, true,
    M::PortLaw::diodePair, 777, -2.0f, 2.0f, 2.0f,
    2, {{{0, 0, -15.165288f}, {0, 1, 15.151514f}, {1, 0, 50.0f}, {1, 1, -50.045456f}}}, 4,
    {{{0, 1, -6060.606f}, {1, 2, -20000.0f}}}, 6060.606f, -50.084f,
    {459.66f, 458.19f, 0.0f, 0.0f}, {0.0f, 0.0323f, 0.0027f}, true,
    0.46875f, M::VolumeLaw::square, 20.0f, 0.06410256f, 463.0f,
    -3.678174f, -5.758619f, 1.6896553f, 1.6896544f, 1.0f, false, false,
    M::OutputFilters::shapedHighPass, 12.7f};

const M calderCorvane50W{
    {-2.0f, 2.0f, {-14.393f, -14.393f, 0.0f, 14.393f, 14.393f}, -0.03856f, -0.0020519f, {350, 405, 450}, {280, 300, 320}},
    {1, 2}, true,
    M::PortLaw::childLangmuir, 777, 0.0f, 500.0f, 1.0f,
    4, {{{0, 3, -62500.0f}, {1, 1, -1.1737089f}, {1, 2, 1.1737089f}, {1, 3, 62500.0f}, {2, 1, 1.1737089f},
         {2, 2, -1.1737089f}, {3, 0, 0.1f}, {3, 1, -0.1f}, {3, 3, -4.0f}}}, 9,
    {{{1, 1, -62500.0f}, {2, 2, -62500.0f}}}, 62500.0f, -50.0f,
    {405.96f, 405.0f, 300.0f, 0.024f}, {415.0f, 0.022f, 0.002f}, false,
    0.5f, M::VolumeLaw::linear, 2.0f, 0.0621118f, 415.0f,
    2.3787539f, 0.026055152f, -1.0f, -1.0f, 415.0f, true, false,
    M::OutputFilters::highPass, 25.0f};

const M calderStelvar{
    {-4.0f, 4.0f, {-19.519f, -16.021f, 0.0f, 16.021f, 19.519f}, -0.012173f, -0.0010072f, {320, 450, 520}, {320, 445, 520}},
    {0, 1}, true,
    M::PortLaw::diodePair, 777, -3.0f, 3.0f, 3.0f,
    3, {{{0, 0, -0.064935066f}, {0, 2, -28571.428f}, {1, 2, 50000.0f}, {2, 0, 0.25f}, {2, 1, -0.25f}, {2, 2, -27.5f}}}, 6,
    {{{0, 1, -28571.428f}, {1, 2, -50000.0f}}}, 28571.428f, -50.126f,
    {450.0f, 445.0f, 0.001f, 0.0f}, {452.8f, 0.0122f, 0.001f}, false,
    1.0f, M::VolumeLaw::linear, 4.0f, 0.04347826f, 452.8f,
    1.63089f, -3.67572f, 1.0f, 1.0f, 0.971698f, false, true,
    M::OutputFilters::highPass, 25.0f};

} // namespace QN::ZRB::FX::VN3::FlexiPowerAmpMembers
