#include "dsp/blocks/filters/EllipticLowpass8.h"

#include "dsp/blocks/filters/FilterDesigners.h"

namespace QN::ZRB::TK
{

void designEllipticLowpass8(std::array<BiquadSection, 4>& sections, float fs)
{
    // Zero, pole (both times fs, in rad/s) and quality of each section.
    static constexpr float zero[] = {8.497233f, 3.583492f, 2.2741587f, 2.0255058f};
    static constexpr float pole[] = {0.9883719f, 1.2748481f, 1.4936961f, 1.589152f};
    static constexpr float quality[] = {0.5624f, 1.0941f, 2.6208f, 9.7345f};
    for (int i = 0; i < 4; ++i)
    {
        const float z = zero[i] * fs, p = pole[i] * fs;
        const float ratio = p / z;
        float b[3], a[2];
        // H(s) = (P^2 + (P/Z)^2 s^2) / (P^2 + (P/Q) s + s^2)
        bilinearSecondOrder(b, a, p * p, 0.0f, ratio * ratio, p * p, p / quality[i], 1.0f, fs);
        sections[size_t(i)].setCoefficients(b, a);
    }
}

} // namespace QN::ZRB::TK
