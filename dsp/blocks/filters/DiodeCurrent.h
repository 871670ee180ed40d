#pragma once

namespace QN::ZRB::TK
{

struct BreakpointTable;

// Current in amperes through one junction diode of a preset type at voltage v:
//   I = IS·(exp(v/NVt) - 1) - IBV·exp(-(BV + v)/0.026),
// in single precision. When seriesResistance is given, the type's series resistance is written there.
// Types 0 to 6 are the presets; any other type is a generic small-signal diode.
float diodeCurrent(int type, float v, float* seriesResistance = nullptr);

// Stores both end slopes (kept and working) and sets every point's y to the current through two equal
// type-0 diodes in series at the point's x, i.e. diodeCurrent(0, x/2).
void fillHalfVoltageDiodeCurve(BreakpointTable& table, float slopeBelow, float slopeAbove);
// The same for three equal type-0 diodes in series: diodeCurrent(0, x/3).
void fillThirdVoltageDiodeCurve(BreakpointTable& table, float slopeBelow, float slopeAbove);

// Stores both end slopes (kept and working) and sets every point's y to the current through a pair of
// antiparallel diodes of the type at the point's x: diodeCurrent(type, x) - diodeCurrent(type, -x).
void fillAntiparallelDiodeCurve(BreakpointTable& table, int type, float slopeBelow, float slopeAbove);

} // namespace QN::ZRB::TK
