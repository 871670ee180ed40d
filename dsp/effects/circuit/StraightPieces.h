#pragma once

#include <algorithm>
#include <memory>

namespace QN::ZRB::FX::VN3
{

// A curve over [lo, hi] as straight pieces on uniform cells, each kept as its intercept and slope, so that
// a read is one multiply-add once its cell is found; below lo the curve holds its value at lo, with a
// slope of 0. The caller keeps x below hi and a number.
class StraightPieces
{
public:
    template <typename Function> void build(int cells, double lo, double hi, Function y)
    {
        pieces = std::make_unique<Piece[]>(size_t(cells) + 2);
        scale = cells / (hi - lo);
        offset = 1.0 - lo * scale;
        top = hi;
        double x0 = lo, y0 = y(lo);
        pieces[0] = {y0, 0.0};
        for (int k = 1; k <= cells; ++k)
        {
            const double x1 = lo + (hi - lo) * k / cells, y1 = y(x1);
            const double slope = (y1 - y0) / (x1 - x0);
            pieces[size_t(k)] = {y0 - slope * x0, slope};
            x0 = x1;
            y0 = y1;
        }
        pieces[size_t(cells) + 1] = pieces[size_t(cells)];
    }
    void release() { pieces.reset(); }
    double upperEnd() const { return top; }

    [[gnu::always_inline]] double read(double x, double& slope) const
    {
        // x below hi keeps the position within the last piece, which is kept twice against its rounding.
        const double t = std::max(x * scale + offset, 0.0);
        const Piece& p = pieces[size_t(int(t))];
        slope = p.slope;
        return p.intercept + p.slope * x;
    }

private:
    struct Piece
    {
        double intercept, slope;
    };
    std::unique_ptr<Piece[]> pieces; // the one below the range, the cells, the last cell again
    double scale = 0.0, offset = 0.0, top = 0.0;
};

} // namespace QN::ZRB::FX::VN3
