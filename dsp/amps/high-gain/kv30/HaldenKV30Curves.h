#pragma once

#include "dsp/amps/framework/StoredCurve.h"
#include "dsp/blocks/filters/MonotoneCurve.h"

#include <span>

namespace QN::ZRB::TK
{
struct BreakpointTable;
struct TransferCurveTable;
} // namespace QN::ZRB::TK

namespace QN::ZRB::FX::VN3
{

// A port current against its controlling voltage, kept as the points it passes through: a uniform table
// of `count` values over [xMin, xMax] with the two end slopes. A grid current falls once, from the anchor
// at `stepAfter` to the next one (the grid cell where the grid stops conducting into the cathode's
// stored charge), and rises again; each side of the step is its own shape-preserving cubic, so the step
// stays one cell wide. stepAfter above xMax: no step.
struct PortCurrentCurve
{
    int count;
    float xMin, xMax, slopeBelow, slopeAbove;
    std::span<const CurveAnchor> anchors; // the first at xMin, the last at xMax
    double stepAfter;
};

// Samples the curve on its grid and loads the table with its count, range and slopes, unfolded.
void loadPortCurrentCurve(TK::BreakpointTable& table, const PortCurrentCurve& curve);
// The same into a uniform table, for a port whose series term is 0 (read without a search).
void loadPortCurrentCurve(TK::TransferCurveTable& table, const PortCurrentCurve& curve);

// The stored curves of the head: the port currents of its circuit stages and the triode and power-stage
// transfer curves.
namespace HaldenKV30Curves
{
extern const PortCurrentCurve firstStage;   // channel 1's first triode (T1)
extern const PortCurrentCurve volumeGrid;   // the grid behind the Volume 1 network (T2)
extern const PortCurrentCurve secondStage;  // channel 1's second triode (T3)
extern const PortCurrentCurve channel2Grid; // the grids of the TWD network and the HI second stage
extern const PortCurrentCurve hiGrid;       // the HI gain stage with Color TWD or HI 1
extern const PortCurrentCurve hi2Grid;      // the HI gain stage with Color HI 2
extern const StoredCurve firstTriode;       // channel 2's first triode (A)
extern const StoredCurve hiTriode;          // the HI triode without Gain Boost (B)
extern const StoredCurve hiBoostTriode;     // the HI triode with Gain Boost (C)
extern const StoredCurve lastTriode;        // channel 2's last triode (D)
extern const StoredCurve powerCurve;        // channel 1's power stage
} // namespace HaldenKV30Curves

} // namespace QN::ZRB::FX::VN3
