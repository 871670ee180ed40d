/*
 * Builds, weights and empties the table that the header's inline reads walk. build stores each
 * grid point's nine curves side by side as a value and a forward slope, and combineCurrents then
 * derives lane 3 from lanes 1 and 2. Since build zeroes lane 3, the weights have to be applied
 * again after each build.
 */
#include "dsp/amps/framework/SolvedNonlinearityTable.h"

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
        entries = std::make_unique<Entry[]>(size_t(count) * curveCount);
    }
    n = count;
    last = count - 1;
    lastPosition = float(last);
    lo = driveLo;
    hi = driveHi;
    // Cells per unit of drive: 5 points over -2 to 2 give 1, so a drive of 0.5 sits at position
    // 2.5, in cell 2 at 0.5 from its point.
    scale = float(count - 1) / (driveHi - driveLo);
    for (int i = 0; i < 3; ++i)
    {
        axis1[size_t(i)] = a1[i];
        axis2[size_t(i)] = a2[i];
    }
    // An interval of no width reads its lower curve.
    const auto inverse = [](float span) { return span > 0.0f ? 1.0f / span : 0.0f; };
    inv1 = {inverse(axis1[1] - axis1[0]), inverse(axis1[2] - axis1[1])};
    inv2 = {inverse(axis2[1] - axis2[0]), inverse(axis2[2] - axis2[1])};

    // Dividing by scale repeats the arithmetic of findPlaces, which recomputes the point in its
    // vector loop instead of loading it.
    for (int i = 0; i < n; ++i)
        grid[size_t(i)] = lo + float(i) / scale;

    const float* const* sources[outputCount] = {out0, out1, out2};
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < curveCount; ++c)
            for (int m = 0; m < outputCount; ++m)
            {
                Entry& e = entries[size_t(i) * curveCount + size_t(c)];
                e.val[3] = e.slope[3] = 0.0f;
                e.val[m] = sources[m][c][i];
                // The last point has no next one, so its slope is 0.
                e.slope[m] = i < last ? (sources[m][c][i + 1] - sources[m][c][i]) /
                                            (grid[size_t(i + 1)] - grid[size_t(i)])
                                      : 0.0f;
            }
}

void SolvedNonlinearityTable::combineCurrents(float wA, float wB)
{
    for (int k = 0; k < n * curveCount; ++k)
    {
        Entry& e = entries[size_t(k)];
        e.val[3] = wA * e.val[1] + wB * e.val[2];
        // Interpolation is linear, so weighting the slopes like the values keeps the sum true
        // between grid points.
        e.slope[3] = wA * e.slope[1] + wB * e.slope[2];
    }
}

void SolvedNonlinearityTable::release()
{
    entries.reset();
    grid.reset();
    n = 0;
    last = 0;
    lastPosition = 0.0f;
    lo = hi = scale = 0.0f;
}

} // namespace QN::ZRB::FX::VN3
