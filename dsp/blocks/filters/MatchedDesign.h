#pragma once

namespace QN::ZRB::TK
{

// Maps an analog prototype (p0 + p1·s + p2·s²) / (q0 + q1·s + q2·s²) to a second-order section b[3],
// a[2] (a0 = 1) whose response follows the prototype up to close to fs/2 at every sample rate, unlike
// the bilinear map, which squeezes the whole audio band towards fs/2 and so sounds different at each
// rate. Poles and finite zeros map exactly (z = exp(s/fs), zeros at s = 0 to z = 1); the numerator
// factor of the zeros at infinity is chosen so that the magnitude matches the prototype at DC, fs/4
// and fs/2. The prototype is stable with q0 > 0, minimum phase and proper (numerator degree at most
// the denominator's); q2 = 0 gives a first-order section in the second-order layout. A zero numerator
// gives a silent section.
void designMatchedSecondOrderD(double* b, double* a, double p0, double p1, double p2, double q0, double q1,
                               double q2, float fs);

} // namespace QN::ZRB::TK
