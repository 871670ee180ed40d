#pragma once

namespace QN::ZRB::TK
{
struct TransferCurveTable;
}

namespace QN::ZRB::FX::VN3
{

// The stored curves of the push-pull power stage, the same for every kernel that runs it: the phase
// splitter's inverting output (A) and non-inverting output (B) against its input, and one power tube's
// plate voltage against its grid voltage (both sides use it).
enum class PushPullCurve
{
    splitterA, // 2501 values over [-10, 30] V
    splitterB, // 2251 values over [-8, 10] V
    powerTube, // 3001 values over [-80, 40] V
};

// Loads the curve into the table with its count, range and end slopes.
void loadPushPullCurve(TK::TransferCurveTable& table, PushPullCurve curve);

} // namespace QN::ZRB::FX::VN3
