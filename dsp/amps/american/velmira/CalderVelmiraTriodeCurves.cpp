/*
 * Turns eleven tabulated points per triode stage into two forms of one monotone cubic: a dense
 * float table and a set of float cubic pieces. Both start from the same anchors, the stage's rows
 * plus a point at 0 V, and are worked out in double before rounding to float. The getters at the
 * end build their five results on first use and then hand out references to them. The order of the
 * pieces has to match the index arithmetic of the reader in CalderVelmiraTriodePieces.
 */
#include "dsp/amps/american/velmira/CalderVelmiraTriodeCurves.h"

#include "dsp/blocks/filters/MonotoneCurve.h"

#include <cmath>
#include <span>
#include <utility>
#include <vector>

namespace QN::ZRB::FX::VN3
{
namespace
{
// The range must straddle 0 V, low below it and high above it: the anchors and the zero index rely
// on that.
struct TriodeRows
{
    double low, high;
    std::array<double, 11> values; // at 0, 10, ..., 100 % of the range
    double slopeAbove;
};

// Indexed by stage. 0 V lies a whole number of thousandths into each range (284, then 288 three
// times, then 285), which puts it on a point of the 1001-point grid; a changed range has to keep
// this.
constexpr TriodeRows rows[5] = {
    {-3.971739,
     10.01326,
     {108.685, 75.655, 35.59, -6.9147, -50.843, -95.41, -138.43, -175.31, -191.13, -194.11, -195.014},
     -0.40801847},
    {-4.85568,
     12.00432,
     {134.91, 94.726, 45.708, -6.3603, -60.245, -115.25, -170.34, -221.6, -244.24, -247.19, -247.925},
     -0.24900943},
    {-4.85568,
     12.00432,
     {134.924, 94.726, 45.707, -6.3602, -60.243, -115.24, -170.08, -220.84, -243.95, -247.07, -247.854},
     -0.26846328},
    {-4.85568,
     12.00432,
     {134.929, 94.729, 45.709, -6.3604, -60.246, -115.25, -170.34, -221.6, -244.23, -247.17, -247.905},
     -0.24900943},
    {-3.192,
     8.008,
     {85.5676, 59.738, 28.282, -5.0896, -39.555, -74.539, -108.96, -137.32, -146.99, -148.93, -149.579},
     -0.3680406},
};

// The known rows and 0 at 0 V.
std::vector<CurveAnchor> anchorsOf(const TriodeRows& r)
{
    std::vector<CurveAnchor> anchors;
    for (int k = 0; k <= 10; ++k)
    {
        const double x = r.low + 0.1 * k * (r.high - r.low);
        // Keeps x ascending: in the first row 0 V goes between k = 2 (-1.17 V) and k = 3 (0.22 V).
        // back() needs low to be negative, so that an anchor is already there.
        if (x > 0.0 && anchors.back().x < 0.0) anchors.push_back({0.0, 0.0});
        anchors.push_back({x, r.values[size_t(k)]});
    }
    return anchors;
}

// The rows completed by the monotone cubic at xs.
std::vector<double> curveAt(const TriodeRows& r, std::span<const double> xs)
{
    return monotoneCubic(anchorsOf(r), xs, 0.0, r.slopeAbove);
}

// The grid point at 0 V set to exactly 0.
CalderVelmiraTriodeCurve triodeCurve(const TriodeRows& r)
{
    using Curve = CalderVelmiraTriodeCurve;
    Curve curve{float(r.low), float(r.high),
                toFloatTable<Curve::points>(curveAt(r, uniformGrid(r.low, r.high, Curve::points))),
                float(r.slopeAbove)};
    // Rounded to the nearest index, as the quotient may come out a hair under the whole number and
    // truncation would then clear the neighbour.
    curve.values[size_t(std::lround(-r.low / (r.high - r.low) * (Curve::points - 1)))] = 0.0f;
    return curve;
}
// The coefficients (u^0 first) of the cubic through (u[j], y[j]): Newton's divided differences, expanded.
std::array<double, 4> cubicThrough(const std::array<double, 4>& u, std::vector<double> y)
{
    // Works in place from the top down, so that y[j - 1] is still of the lower order; y[k] ends as
    // the k-th divided difference. The u must be distinct, as their differences divide.
    for (size_t order = 1; order < 4; ++order)
        for (size_t j = 3; j >= order; --j)
            y[j] = (y[j] - y[j - 1]) / (u[j] - u[j - order]);
    std::array<double, 4> c{y[3], 0.0, 0.0, 0.0};
    for (size_t k = 3; k-- > 0;)
    {
        // Multiplies the polynomial so far by (u - u[k]); p runs down because c[p] needs the old
        // c[p - 1].
        for (size_t p = 3; p > 0; --p)
            c[p] = c[p - 1] - u[k] * c[p];
        c[0] = y[k] - u[k] * c[0];
    }
    return c;
}

// Between two anchors the monotone cubic is one cubic, so four of its values over a piece give the piece:
// the cubic in v through them, solved in double.
CalderVelmiraTriodePieces triodePieces(const TriodeRows& r)
{
    using Pieces = CalderVelmiraTriodePieces;
    Pieces p;
    p.low = float(r.low);
    p.high = float(r.high);
    p.scale = float(Pieces::cells / (r.high - r.low));
    p.offset = -p.low * p.scale;
    p.slopeAbove = float(r.slopeAbove);
    const double zero = -r.low / (r.high - r.low) * Pieces::cells; // 0 V in cells
    int piece = 0;
    for (int cell = 0; cell < Pieces::cells; ++cell)
    {
        // The reader adds one to the piece index above 0 V, so 0 V must fall strictly inside a
        // cell. With zero at 2.84, cell 2 gives pieces 2 and 3, and cell 3 becomes piece 4.
        const bool split = zero > cell && zero < cell + 1;
        for (const auto& [from, to] :
             split ? std::vector<std::pair<double, double>>{{0.0, zero - cell}, {zero - cell, 1.0}}
                   : std::vector<std::pair<double, double>>{{0.0, 1.0}})
        {
            std::array<double, 4> v, xs;
            for (size_t j = 0; j < 4; ++j)
            {
                // Evenly spaced with both ends included, in the reader's own variable; xs is the
                // same point in volts.
                v[j] = cell + from + (to - from) * double(j) / 3.0 - zero;
                xs[j] = v[j] / Pieces::cells * (r.high - r.low);
            }
            const std::array<double, 4> c = cubicThrough(v, curveAt(r, xs));
            for (size_t k = 0; k < 4; ++k)
                p.coefficients[k][size_t(piece)] = float(c[k]);
            // Both halves meet at v = 0, where the constant term is the whole value, so clearing
            // its rounding residue joins them exactly.
            if (split) p.coefficients[0][size_t(piece)] = 0.0f; // through 0 at 0 V
            ++piece;
        }
    }
    return p;
}
} // namespace

const CalderVelmiraTriodePieces& calderVelmiraTriodePieces(int stage)
{
    // The first call computes and allocates, later ones just index, so make it before
    // time-critical work.
    static const std::array<CalderVelmiraTriodePieces, 5> pieces = {
        triodePieces(rows[0]), triodePieces(rows[1]), triodePieces(rows[2]), triodePieces(rows[3]),
        triodePieces(rows[4])};
    return pieces[size_t(stage)];
}

const CalderVelmiraTriodeCurve& calderVelmiraTriode(int stage)
{
    static const std::array<CalderVelmiraTriodeCurve, 5> curves = {triodeCurve(rows[0]), triodeCurve(rows[1]),
                                                                   triodeCurve(rows[2]), triodeCurve(rows[3]),
                                                                   triodeCurve(rows[4])};
    return curves[size_t(stage)];
}

} // namespace QN::ZRB::FX::VN3
