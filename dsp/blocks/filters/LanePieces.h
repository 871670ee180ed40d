#pragma once

#include <array>
#include <memory>

namespace QN::ZRB::FX::VN3
{

// Two curves, each over its own [lo, hi] as straight pieces on uniform cells kept as intercept and slope,
// in one array, so that the four lanes of a vector read them at once: the even lanes the first curve, the
// odd lanes the second. Below lo a curve holds its value at lo with a slope of 0. A read is one cell
// index, one load and one multiply-add a lane. A scalar read keeps x below its curve's hi and a number; a
// lane read holds every lane within the array, and inRange tells which lanes were below their hi.
class LanePieces
{
public:
    using Lanes = double __attribute__((vector_size(32)));

    template <typename Function> void build(int cells, int curve, double lo, double hi, Function y)
    {
        if (!pieces) pieces = std::make_unique<Piece[]>(2 * stride(cells));
        Piece* at = pieces.get() + curve * stride(cells);
        const double scale = cells / (hi - lo), first = double(curve * stride(cells));
        scales[size_t(curve)] = scale;
        offsets[size_t(curve)] = first + 1.0 - lo * scale;
        for (int lane = curve; lane < 4; lane += 2)
        {
            laneScale[lane] = scale;
            laneOffset[lane] = offsets[size_t(curve)];
            laneFirst[lane] = first;
            laneLast[lane] = first + cells + 1;
            laneTop[lane] = hi;
        }
        double x0 = lo, y0 = y(lo);
        at[0] = Piece{y0, 0.0};
        for (int k = 1; k <= cells; ++k)
        {
            const double x1 = lo + (hi - lo) * k / cells, y1 = y(x1);
            const double slope = (y1 - y0) / (x1 - x0);
            at[k] = Piece{y0 - slope * x0, slope};
            x0 = x1;
            y0 = y1;
        }
        at[cells + 1] = at[cells]; // the last cell again, against the position's rounding at hi
    }
    void release() { pieces.reset(); }
    bool isBuilt() const { return pieces != nullptr; }
    double upperEnd(int curve) const { return laneTop[curve]; }

    [[gnu::always_inline]] double read(int curve, double x, double& slope) const
    {
        const double t = x * scales[size_t(curve)] + offsets[size_t(curve)];
        const Piece& p = pieces[size_t(int(t > laneFirst[curve] ? t : laneFirst[curve]))];
        slope = p[1];
        return p[0] + p[1] * x;
    }

    // Each lane's curve at x with its slope.
    [[gnu::always_inline]] Lanes read(const Lanes& x, Lanes& slope) const
    {
        return readAt(x, position(x), slope);
    }
    // Each lane's position in the array at x: its cell's index plus the fraction past it.
    [[gnu::always_inline]] Lanes position(const Lanes& x) const { return x * laneScale + laneOffset; }
    // Each lane's scale from x to its position.
    [[gnu::always_inline]] const Lanes& scale() const { return laneScale; }
    // The same read with x's position t given, for a caller that forms t alongside x in fewer steps; where
    // the two round apart at a cell's end, the cell on either side is read, whose pieces meet there.
    [[gnu::always_inline]] Lanes readAt(const Lanes& x, Lanes t, Lanes& slope) const
    {
        const Lanes low = laneFirst + 0.5;
        t = t > low ? t : low; // a lane that is not a number reads the first piece
        t = t < laneLast ? t : laneLast;
        using Bits = unsigned long long __attribute__((vector_size(32)));
        // From 2^52 on a double's last bit is one: t + 2^52 - 1/2 holds t rounded down (on a cell's end,
        // either side) in its low bits, which shifted are the cells' byte offsets; the clamps keep them
        // within the array.
        const Bits k = Bits(t + (0x1p52 - 0.5)) << 4;
        static_assert(sizeof(Piece) == 16);
        const Lanes even = __builtin_shufflevector(at(int(k[0])), at(int(k[2])), 0, 1, 2, 3); // i0 s0 i2 s2
        const Lanes odd = __builtin_shufflevector(at(int(k[1])), at(int(k[3])), 0, 1, 2, 3);  // i1 s1 i3 s3
        slope = __builtin_shufflevector(even, odd, 1, 5, 3, 7);
        return __builtin_shufflevector(even, odd, 0, 4, 2, 6) + slope * x;
    }
    using Mask = decltype(Lanes{} < Lanes{});
    [[gnu::always_inline]] Mask inRange(const Lanes& x) const { return x < laneTop; }

private:
    using Piece = double __attribute__((vector_size(16))); // intercept, slope
    static int stride(int cells) { return cells + 2; }     // below the range, the cells, the last again
    // The piece at a byte offset into the array.
    [[gnu::always_inline]] const Piece& at(int offset) const
    {
        return *reinterpret_cast<const Piece*>(reinterpret_cast<const char*>(pieces.get()) +
                                               unsigned(offset));
    }

    std::unique_ptr<Piece[]> pieces;
    std::array<double, 2> scales{}, offsets{};
    Lanes laneScale{}, laneOffset{}, laneFirst{}, laneLast{}, laneTop{};
};

} // namespace QN::ZRB::FX::VN3
