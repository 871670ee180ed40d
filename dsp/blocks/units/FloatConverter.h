#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace QN::VNK::DataFilter
{

// Maps between a normalised control value (0 .. 1) and a plain value in the kernel's units, both ways.
// Converters are immutable after construction and may be read from any thread. No kind clamps; values
// outside the range extrapolate, except that the custom curve holds its end values.
class FloatConverter
{
public:
    virtual ~FloatConverter() = default;
    virtual std::unique_ptr<FloatConverter> clone() const = 0;
    virtual float fromNormalized(float x) const = 0;
    virtual float toNormalized(float v) const = 0;
};

namespace Details
{

// Linear: min + x·span.
class FloatConverterNorm final : public FloatConverter
{
public:
    FloatConverterNorm(float minValue, float maxValue) : min(minValue), span(maxValue - minValue) {}
    std::unique_ptr<FloatConverter> clone() const override;
    float fromNormalized(float x) const override;
    float toNormalized(float v) const override;

    float min;
    float span;
};

// Logarithmic: min·(max/min)^x; min and max positive.
class FloatConverterLogNorm final : public FloatConverter
{
public:
    FloatConverterLogNorm(float minValue, float maxValue);
    std::unique_ptr<FloatConverter> clone() const override;
    float fromNormalized(float x) const override;
    float toNormalized(float v) const override;

    float min;
    float span; // kept for reference; the mapping uses logRatio
    float logRatio;
};

// Piecewise linear through the points of a map from plain value to normalised value, at least two.
class FloatConverterCustom final : public FloatConverter
{
public:
    explicit FloatConverterCustom(const std::map<float, float>& curve);
    std::unique_ptr<FloatConverter> clone() const override;
    float fromNormalized(float x) const override;
    float toNormalized(float v) const override;

    std::vector<std::pair<float, float>> points;
};

} // namespace Details

std::unique_ptr<Details::FloatConverterNorm> makeNormConverter(float min, float max);
std::unique_ptr<Details::FloatConverterLogNorm> makeLogNormConverter(float min, float max);
std::unique_ptr<Details::FloatConverterCustom> makeCustomConverter(const std::map<float, float>& points);

} // namespace QN::VNK::DataFilter
