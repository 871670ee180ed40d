#include "dsp/blocks/units/TapeWriteBuffer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace QN::ZRB::TK
{
namespace
{
constexpr int kernelPoints = 2001;
constexpr double kernelReach = 5.0; // zero crossings on each side
constexpr double kaiserBeta = 8.6;
// The write reads the kernel at steps of one unit: a whole number of entries apart.
static_assert((kernelPoints - 1) % int(2.0 * kernelReach) == 0);

double windowedSinc(double x)
{
    const double sinc = x == 0.0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
    const double r = x / kernelReach;
    return sinc * std::cyl_bessel_i(0.0, kaiserBeta * std::sqrt(std::max(0.0, 1.0 - r * r))) /
           std::cyl_bessel_i(0.0, kaiserBeta);
}
} // namespace

void TapeWriteBuffer::allocate(int n)
{
    size = n + 1;
    allocateSampleBuffer(samples, size);
    std::fill_n(samples.data.get(), size, 0.0f);
    writePosition = 0;
    previousDelay = float(size);
    std::array<float, kernelPoints> values{};
    for (int i = 0; i < kernelPoints; ++i)
        values[size_t(i)] = float(windowedSinc(-kernelReach + 2.0 * kernelReach * i / (kernelPoints - 1)));
    kernelTable.setTable(values.data(), kernelPoints, float(-kernelReach), float(kernelReach), 0.0f, 0.0f);
    prepared = true;
}

void TapeWriteBuffer::clear(float delay)
{
    writePosition = 0;
    previousDelay = std::max(delay, minimumDelay);
    std::fill_n(samples.data.get(), size, 0.0f);
}

void TapeWriteBuffer::release()
{
    samples.init();
    kernelTable.release();
    size = 0;
    prepared = false;
}

} // namespace QN::ZRB::TK
