/*
 * Converts between normalized and real values in three ways: linearly, logarithmically, or along a
 * curve of points. The curve converter uses one lookup for both directions and only swaps which
 * half of each pair is the abscissa. The make functions and clone hand the caller a new object
 * that it owns.
 */
#include "dsp/blocks/units/FloatConverter.h"

#include <cmath>

namespace QN::VNK::DataFilter
{
namespace Details
{
namespace
{

// Piecewise-linear lookup of v with `key` as abscissa and `value` as ordinate. A curve counts as
// ascending when its first two abscissas ascend; beyond either end it holds the end value.
template <typename Key, typename Value>
float lookupCurve(const std::vector<std::pair<float, float>>& points, float v, Key key, Value value)
{
    // Needs at least two points, since the first two decide the direction, and abscissas that keep
    // to that direction, since the search halves the range.
    const size_t k = points.size();
    const auto interpolate = [&](size_t n)
    {
        const auto& lo = points[n - 1];
        const auto& hi = points[n];
        // The searches leave v strictly past lo's abscissa and not past hi's, so the divisor is
        // not zero even where neighbouring abscissas are equal.
        return value(lo) + (v - key(lo)) * (value(hi) - value(lo)) / (key(hi) - key(lo));
    };
    size_t first = 0, count = k;
    if (key(points[0]) <= key(points[1]))
    {
        if (v <= key(points[0])) return value(points[0]);
        // First index n with key >= v.
        while (count > 0)
        {
            const size_t step = count / 2;
            if (key(points[first + step]) < v)
            {
                first += step + 1;
                count -= step + 1;
            }
            else
                count = step;
        }
        // The early return for the first point rules out index 0 here, so n - 1 is valid; k means
        // v lies above the last abscissa.
        return first == k ? value(points[k - 1]) : interpolate(first);
    }
    if (v <= key(points[k - 1])) return value(points[k - 1]);
    // First index n with key <= v.
    while (count > 0)
    {
        const size_t step = count / 2;
        if (key(points[first + step]) > v)
        {
            first += step + 1;
            count -= step + 1;
        }
        else
            count = step;
    }
    // In a descending curve the ends swap roles: index 0 means v is at or above the first
    // abscissa, and k was ruled out by the return above.
    return first == 0 ? value(points[0]) : interpolate(first);
}

float firstOf(const std::pair<float, float>& p)
{
    return p.first;
}

float secondOf(const std::pair<float, float>& p)
{
    return p.second;
}

} // namespace

std::unique_ptr<FloatConverter> FloatConverterNorm::clone() const
{
    return std::make_unique<FloatConverterNorm>(*this);
}

float FloatConverterNorm::fromNormalized(float x) const
{
    // Nothing is clamped: an x outside 0..1 extrapolates, while the curve converter holds its end
    // values.
    return x * span + min;
}

float FloatConverterNorm::toNormalized(float v) const
{
    // Needs a span other than zero.
    return (v - min) / span;
}

// The limits must be nonzero, of the same sign and different, so that the logarithm is finite and
// toNormalized can divide by it.
FloatConverterLogNorm::FloatConverterLogNorm(float minValue, float maxValue)
    : min(minValue), span(maxValue - minValue), logRatio(std::log10(maxValue / minValue))
{
}

std::unique_ptr<FloatConverter> FloatConverterLogNorm::clone() const
{
    return std::make_unique<FloatConverterLogNorm>(*this);
}

float FloatConverterLogNorm::fromNormalized(float x) const
{
    // Equal steps of x multiply the value equally: from 20 to 20000, logRatio is 3 and x = 1/3
    // gives 200.
    return min * std::pow(10.0f, logRatio * x);
}

float FloatConverterLogNorm::toNormalized(float v) const
{
    return std::log10(v / min) / logRatio;
}

// The map hands over its points sorted by real value without duplicates, so toNormalized searches
// an ascending curve.
FloatConverterCustom::FloatConverterCustom(const std::map<float, float>& curve)
    : points(curve.begin(), curve.end())
{
}

std::unique_ptr<FloatConverter> FloatConverterCustom::clone() const
{
    return std::make_unique<FloatConverterCustom>(*this);
}

float FloatConverterCustom::fromNormalized(float x) const
{
    // The normalized halves may fall as the real values rise, which is why the lookup handles
    // descending curves. With points 20:0, 100:0.5 and 1000:1, x = 0.25 gives 20 + 0.25 · 80 / 0.5
    // = 60.
    return lookupCurve(points, x, secondOf, firstOf);
}

float FloatConverterCustom::toNormalized(float v) const
{
    return lookupCurve(points, v, firstOf, secondOf);
}

} // namespace Details

std::unique_ptr<Details::FloatConverterNorm> makeNormConverter(float min, float max)
{
    return std::make_unique<Details::FloatConverterNorm>(min, max);
}

std::unique_ptr<Details::FloatConverterLogNorm> makeLogNormConverter(float min, float max)
{
    return std::make_unique<Details::FloatConverterLogNorm>(min, max);
}

std::unique_ptr<Details::FloatConverterCustom> makeCustomConverter(const std::map<float, float>& points)
{
    return std::make_unique<Details::FloatConverterCustom>(points);
}

} // namespace QN::VNK::DataFilter
