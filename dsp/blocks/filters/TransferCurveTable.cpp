#include "dsp/blocks/filters/TransferCurveTable.h"

#include <algorithm>
#include <cmath>

namespace QN::ZRB::TK
{

void TransferCurveTable::setTable(const float* src, int n, float lo, float hi, float below, float above)
{
    store(n, lo, hi, below, above);
    table = std::make_unique<float[]>(size_t(n));
    std::copy(src, src + n, table.get());
}

void TransferCurveTable::allocate(int n, float lo, float hi)
{
    release();
    store(n, lo, hi, 0.0f, 0.0f);
    table = std::make_unique<float[]>(size_t(n));
}

template <typename Function> void TransferCurveTable::fill(Function function)
{
    for (int i = 0; i < count; ++i)
    {
        const float c = float(i) / float(lastIndex);
        table[i] = function((1.0f - c) * xMin + c * xMax);
    }
}

void TransferCurveTable::fillPower(const float& exponent, float below, float above)
{
    slopeBelow = below;
    slopeAbove = above;
    fill([exponent](float x) { return std::pow(x, exponent); });
}

void TransferCurveTable::fillArctangent(float below, float above)
{
    slopeBelow = below;
    slopeAbove = above;
    fill([](float x) { return std::atan(x); });
}

// Eight at a time, then four: the same values as sample by sample. In an AVX2 clone without fused
// multiply-adds, where the eight share each operation and every value rounds as in the plain build.
VANTOR_UNFUSED_SIMD_KERNEL void TransferCurveTable::process(const float* in, float* out, int n) const
{
    int i = 0;
    for (; i + 8 <= n; i += 8)
        Simd::store(out + i, lookup(Simd::load(in + i)));
    for (; i + 4 <= n; i += 4)
        storeFloat4(out + i, lookup(loadFloat4(in + i)));
    for (; i < n; ++i)
        out[i] = lookup(in[i]);
}

} // namespace QN::ZRB::TK
