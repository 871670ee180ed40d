#pragma once

namespace QN::ZRB::TK
{

// A digital section for the analog p0 + p1·s + ... + pn·s^n over q0 + ... + qn·s^n (ascending powers,
// n at most 4) whose corners stay where the analog ones are at every rate. The zeros are paired with
// the lowest poles and each root mapped by the bilinear rule prewarped to its own frequency (held above
// 0.76 of Nyquist); a real pole left over (the slope that runs on above every zero) is placed at e^(pT)
// with its gain matched at DC and at Nyquist, where the plain map would pin the response to zero.
// Writes b[0..n] and a[0..n-1] (a0 = 1 left out), as the bilinear designers do.
void designMatchedCorners(float* b, float* a, const double* p, const double* q, int n, float fs);

} // namespace QN::ZRB::TK
