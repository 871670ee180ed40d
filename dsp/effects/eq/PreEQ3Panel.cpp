/*
 * Turns knob positions into the values the kernel's setters take. Two constant sets of converter
 * pairs, one per band for frequency and one shared by the gains, are built at static
 * initialisation, and the two static functions look them up. They keep no other state, but must
 * not be called from another file's static initialiser, which could run before the pairs exist.
 */
#include "dsp/effects/eq/PreEQ3Panel.h"

#include "dsp/blocks/units/FloatConverter.h"

#include <memory>

namespace
{
using QN::VNK::DataFilter::FloatConverter;
struct PanelChain
{
    // Both pointers are dereferenced without a check, so an entry needs both converters.
    std::unique_ptr<FloatConverter> curve, range;
    float operator()(float position) const { return range->toNormalized(curve->toNormalized(position)); }
};
// Indexed by band. Each curve starts and ends on the limits given to its logarithmic converter, so
// the knob's ends land on 0 and 1; change both together. In band 0, position 0.4286 gives 100 Hz,
// then ln(100/25) / ln(500/25), about 0.463.
const PanelChain preEq3Frequency[] = {
    {QN::VNK::DataFilter::makeCustomConverter(
         {{0, 25}, {0.2733f, 50}, {0.4286f, 100}, {0.6459f, 200}, {0.8468f, 400}, {1, 500}}),
     QN::VNK::DataFilter::makeLogNormConverter(25, 500)},
    {QN::VNK::DataFilter::makeCustomConverter({{0, 150},
                                               {0.231f, 200},
                                               {0.405f, 400},
                                               {0.5868f, 800},
                                               {0.6413f, 1000},
                                               {0.8368f, 2000},
                                               {1, 2500}}),
     QN::VNK::DataFilter::makeLogNormConverter(150, 2500)},
    {QN::VNK::DataFilter::makeCustomConverter(
         {{0, 600}, {0.2812f, 1000}, {0.423f, 2000}, {0.6447f, 4000}, {0.7969f, 8000}, {1, 10000}}),
     QN::VNK::DataFilter::makeLogNormConverter(600, 10000)},
};
// Position 0.7991 gives 12 dB, then (12 + 20) / 40 = 0.8.
const PanelChain preEq3Gain{QN::VNK::DataFilter::makeCustomConverter({{0, -20},
                                                                      {0.1763f, -15},
                                                                      {0.2151f, -12},
                                                                      {0.275f, -9},
                                                                      {0.3421f, -6},
                                                                      {0.4046f, -3},
                                                                      {0.5f, 0},
                                                                      {0.5968f, 3},
                                                                      {0.6669f, 6},
                                                                      {0.736f, 9},
                                                                      {0.7991f, 12},
                                                                      {0.8437f, 15},
                                                                      {0.8949f, 18},
                                                                      {1, 20}}),
                            QN::VNK::DataFilter::makeNormConverter(-20, 20)};

} // namespace

float PreEQ3Panel::frequencyOfKnob(int band, float position)
{
    // The band is not checked here: it must be 0 to 2.
    return preEq3Frequency[band](position);
}

float PreEQ3Panel::gainOfKnob(float position)
{
    return preEq3Gain(position);
}
