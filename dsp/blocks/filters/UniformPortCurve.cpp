#include "dsp/blocks/filters/UniformPortCurve.h"

namespace QN::ZRB::TK
{

void UniformPortCurve::allocate(int points)
{
    pairs = std::make_unique<float[]>(2 * size_t(points));
    count = points;
    lastIndex = points - 1;
    table = nullptr;
}

void UniformPortCurve::release()
{
    pairs.reset();
    count = lastIndex = 0;
    lo = hi = scale = selfCoupling = 0.0f;
    low = high = {};
    table = nullptr;
    curve = nullptr;
}

void UniformPortCurve::sample(const BreakpointTable& sheared, float r, const TransferCurveTable* output)
{
    if (count < 2 || !sheared.built || sheared.count < 2) return;
    table = &sheared;
    curve = output;
    selfCoupling = r;
    lo = sheared.entries[0].x;
    hi = sheared.entries[sheared.lastIndex].x;
    scale = float(lastIndex) / (hi - lo);
    low = {sheared.entries[0].y, sheared.slopeBelow};
    high = {sheared.entries[sheared.lastIndex].y, sheared.slopeAbove};
    for (int k = 0; k < count; ++k)
    {
        const double c = double(k) / double(lastIndex);
        const Read at = exact(k == lastIndex ? hi : float((1.0 - c) * double(lo) + c * double(hi)));
        pairs[2 * size_t(k)] = at.port;
        pairs[2 * size_t(k) + 1] = at.output;
    }
}

UniformPortCurve::Read UniformPortCurve::exact(float open) const
{
    if (table == nullptr) return {0.0f, 0.0f};
    const float port = table->lookup(open);
    const float voltage = open + selfCoupling * port;
    return {port, curve != nullptr ? curve->lookup(voltage) : voltage};
}

} // namespace QN::ZRB::TK
