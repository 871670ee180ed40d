/*
 * Evaluates a current law without branching on the sign of the voltage.
 */
#include "dsp/amps/framework/ChildLangmuir.h"

#include <cmath>

namespace QN::ZRB::FX::VN3
{

float childLangmuirCurrent(int type, float v)
{
    static constexpr float perveance[] = {0.00031f, 0.000269f, 0.00396f, 0.0007709097f};
    const float k = (type >= 0 && type < 4) ? perveance[type] : 0.0001f;
    const float magnitude = std::pow(std::fabs(v), 1.5f);
    // At v = 4, 0.5k(8 + 8) = 8k; at v = -4, 8 - 8 gives 0.
    return 0.5f * k * (magnitude + std::copysign(magnitude, v));
}

} // namespace QN::ZRB::FX::VN3
