#pragma once

#include "dsp/blocks/filters/TransferCurveTable.h"

namespace QN::ZRB::FX::VN3::SilverTwelveStageCurves
{

constexpr int points = 2001;
constexpr float lo = -5.0f, hi = 5.0f;

// The two-channel amp's triode stages (both channels' first and last stage, and the reverb driver of
// channel 2) as curves of 2001 points over [-5, 5]: inverting, through 0 at 0, flat below -5.
enum class Stage
{
    first,
    last,
    reverbDriver,
};
void build(TK::TransferCurveTable& table, Stage stage);

} // namespace QN::ZRB::FX::VN3::SilverTwelveStageCurves
