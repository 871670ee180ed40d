#pragma once

#include <array>
#include <memory>

namespace QN::ZRB::FX::VN3
{

// The pre-solved behaviour of a tube power stage: three outputs (the output
// sample and two supply currents) as a function of the drive and two circuit
// node voltages. Nine curves over the drive axis sit on a 3 x 3 grid of node
// voltage breakpoints; a lookup interpolates linearly along the drive axis and
// bilinearly between the four surrounding curves. Outside the drive range the
// table holds its end values; node voltages outside the grid read its edge, NaN
// its lowest breakpoint.
class SolvedNonlinearityTable
{
public:
    static constexpr int curveCount = 9;
    static constexpr int outputCount = 3;

    SolvedNonlinearityTable() = default;
    ~SolvedNonlinearityTable() = default;
    SolvedNonlinearityTable(const SolvedNonlinearityTable&) = delete;
    SolvedNonlinearityTable& operator=(const SolvedNonlinearityTable&) = delete;

    // outM[c] points to the n values of output M on curve c = 3 * j + k, the
    // curve of the breakpoint pair (axis1[k], axis2[j]). The data is copied.
    // Rebuilding with the same n reuses the arrays.
    void build(int n, const float* const out0[curveCount], const float* const out1[curveCount],
               const float* const out2[curveCount], const float axis1[3], const float axis2[3], float lo, float hi);

    void lookup(float x, float s1, float s2, float out[outputCount]) const;

    void release();

    int count() const { return n; }
    float lowerDrive() const { return lo; }
    float upperDrive() const { return hi; }

private:
    // Values at a grid point and their forward slopes towards the next point.
    struct Entry
    {
        float val[outputCount];
        float slope[outputCount];
    };

    int n = 0;
    int last = 0;
    std::array<float, 3> axis1{};
    std::array<float, 3> axis2{};
    std::array<float, 2> inv1{};
    std::array<float, 2> inv2{};
    float scale = 0.0f;
    float lo = 0.0f;
    float hi = 0.0f;
    std::array<std::unique_ptr<Entry[]>, curveCount> curves;
    std::unique_ptr<float[]> grid;
};

} // namespace QN::ZRB::FX::VN3
