#include "dsp/amps/framework/SolvedNonlinearityTable.h"

#include "dsp/blocks/filters/TableIndex.h"

namespace QN::ZRB::FX::VN3
{

void SolvedNonlinearityTable::build(int count, const float* const out0[curveCount],
                                    const float* const out1[curveCount], const float* const out2[curveCount],
                                    const float a1[3], const float a2[3], float driveLo, float driveHi)
{
    if (count <= 0)
    {
        release();
        return;
    }
    if (count != n || !grid)
    {
        grid = std::make_unique<float[]>(size_t(count));
        for (auto& curve : curves)
            curve = std::make_unique<Entry[]>(size_t(count));
    }
    n = count;
    last = count - 1;
    lo = driveLo;
    hi = driveHi;
    scale = float(count - 1) / (driveHi - driveLo);
    for (int i = 0; i < 3; ++i)
    {
        axis1[size_t(i)] = a1[i];
        axis2[size_t(i)] = a2[i];
    }
    inv1 = {1.0f / (axis1[1] - axis1[0]), 1.0f / (axis1[2] - axis1[1])};
    inv2 = {1.0f / (axis2[1] - axis2[0]), 1.0f / (axis2[2] - axis2[1])};

    for (int i = 0; i < n; ++i)
        grid[size_t(i)] = lo + float(i) / scale;

    const float* const* sources[outputCount] = {out0, out1, out2};
    for (int c = 0; c < curveCount; ++c)
    {
        Entry* curve = curves[size_t(c)].get();
        for (int i = 0; i < n; ++i)
            for (int m = 0; m < outputCount; ++m)
                curve[i].val[m] = sources[m][c][i];
        for (int i = 0; i < n; ++i)
            for (int m = 0; m < outputCount; ++m)
                curve[i].slope[m] =
                    i < last ? (curve[i + 1].val[m] - curve[i].val[m]) / (grid[size_t(i + 1)] - grid[size_t(i)]) : 0.0f;
    }
}

void SolvedNonlinearityTable::lookup(float x, float s1, float s2, float out[outputCount]) const
{
    const float s1c = TK::clampOrLow(s1, axis1[0], axis1[2]);
    const float s2c = TK::clampOrLow(s2, axis2[0], axis2[2]);
    const int q1 = s1c >= axis1[1] ? 1 : 0;
    const int q2 = s2c >= axis2[1] ? 1 : 0;
    const int c00 = 3 * q2 + q1;
    const Entry* corners[4] = {curves[size_t(c00)].get(), curves[size_t(c00 + 1)].get(), curves[size_t(c00 + 3)].get(),
                               curves[size_t(c00 + 4)].get()};

    float value[4][outputCount];
    TK::TableCell cell;
    if (TK::insideCell((x - lo) * scale, last, cell))
    {
        const int i = cell.index;
        const float dx = x - grid[size_t(i)];
        for (int k = 0; k < 4; ++k)
            for (int m = 0; m < outputCount; ++m)
                value[k][m] = corners[k][i].val[m] + dx * corners[k][i].slope[m];
    }
    else
    {
        const int i = x <= lo ? 0 : last; // NaN reads the top end
        for (int k = 0; k < 4; ++k)
            for (int m = 0; m < outputCount; ++m)
                value[k][m] = corners[k][i].val[m];
    }

    const float t1 = (s1c - axis1[size_t(q1)]) * inv1[size_t(q1)];
    const float t2 = (s2c - axis2[size_t(q2)]) * inv2[size_t(q2)];
    for (int m = 0; m < outputCount; ++m)
        out[m] = (1.0f - t2) * ((1.0f - t1) * value[0][m] + t1 * value[1][m]) +
                 t2 * ((1.0f - t1) * value[2][m] + t1 * value[3][m]);
}

void SolvedNonlinearityTable::release()
{
    for (auto& curve : curves)
        curve.reset();
    grid.reset();
    n = 0;
    last = 0;
    lo = hi = scale = 0.0f;
}

} // namespace QN::ZRB::FX::VN3
