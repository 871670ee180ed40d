#include "dsp/blocks/units/TapeWriteBuffer.h"

#include "dsp/blocks/convolution/SimdKernel.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>

namespace QN::ZRB::TK
{
namespace
{
constexpr int kernelPoints = 2001;
constexpr double kernelReach = 5.0; // zero crossings on each side
constexpr double kaiserBeta = 8.6;
// A sample's taps read the kernel one unit apart, a whole number of entries: `unit` phases of `columns`.
constexpr int32_t columns = int32_t(2.0 * kernelReach);
constexpr int32_t unit = (kernelPoints - 1) / columns;
static_assert(unit * columns == kernelPoints - 1);
constexpr auto scale = float(kernelPoints - 1) / float(2.0 * kernelReach);
constexpr auto kernelStart = float(-kernelReach);
// Samples whose landings are worked out before their taps are added.
constexpr int chunk = 64;
constexpr int phasePadding = 8;

double windowedSinc(double x)
{
    const double sinc = x == 0.0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
    const double r = x / kernelReach;
    return sinc * std::cyl_bessel_i(0.0, kaiserBeta * std::sqrt(std::max(0.0, 1.0 - r * r))) /
           std::cyl_bessel_i(0.0, kaiserBeta);
}

void addRun(float* slots, const float* entries, const float* steps, int32_t count, float r, float fraction)
{
    for (int32_t t = 0; t < count; ++t)
        slots[t] += r * (entries[t] + fraction * steps[t]);
}

// Where a chunk's samples land: each one's lowest slot, its tap count, its first phase entry and the
// fraction of a cell its taps read at.
struct Landings
{
    std::array<int32_t, chunk> slot;
    std::array<int32_t, chunk> taps;
    std::array<int32_t, chunk> entry;
    std::array<float, chunk> fraction;
};

using Floats = Simd::Float8;
using Ints = Simd::Lanes8;
constexpr int width = 8; // samples landed at once

template <typename Value> Value select(Ints holds, Value a, Value b)
{
    return std::bit_cast<Value>((std::bit_cast<Ints>(a) & holds) | (std::bit_cast<Ints>(b) & ~holds));
}

// Eight samples' landings from their held delays s, the delays before them and where the playback point
// stood for each (base). The kernel stretched by u spans 2·hi slots; tap m lands m slots below the top
// and reads the kernel at `first` plus m units. Taps outside the kernel are left out.
void land(Landings& l, int at, Floats s, Floats before, Ints base, int32_t size)
{
    const Floats ratio = s / before;
    const Floats wide = select(0.5f < ratio, ratio, Floats{} + 0.5f); // a NaN ratio is 0.5
    const Floats u = select(wide < 2.0f, wide, Floats{} + 2.0f);
    const Floats hi = 5.0f * u;
    const Ints whole = __builtin_convertvector(s, Ints);
    const Floats first = scale * ((s - __builtin_convertvector(whole, Floats)) * u - hi - kernelStart);
    const Ints truncated = __builtin_convertvector(first, Ints);
    const Ints cell = truncated + (__builtin_convertvector(truncated, Floats) > first);
    // cell >= -columns / 2 * unit, since u <= 2: the column counted from further below is a positive
    // quotient, and half an entry keeps the float product on its side of every whole number.
    const Floats shifted = __builtin_convertvector(cell + columns * unit, Floats) + 0.5f;
    const Ints column = __builtin_convertvector(shifted * (1.0f / float(unit)), Ints) - columns;
    const Ints lowTap = select(column < 0, -column, Ints{});
    const Floats span = 2.0f * hi;
    const Ints spanTruncated = __builtin_convertvector(span, Ints);
    const Ints spanTaps = spanTruncated - (__builtin_convertvector(spanTruncated, Floats) < span);
    const Ints reach = columns - column;
    const Ints taps = select(spanTaps < reach, spanTaps, reach) - lowTap;
    const Ints slot = base + whole + __builtin_convertvector(hi, Ints) - lowTap - (taps - 1);
    const Ints entry = (cell - column * unit) * columns + columns - (column + lowTap) - taps;
    const Ints wrapped = slot - ((slot >= size) & size);
    std::memcpy(&l.slot[size_t(at)], &wrapped, sizeof wrapped);
    std::memcpy(&l.taps[size_t(at)], &taps, sizeof taps);
    std::memcpy(&l.entry[size_t(at)], &entry, sizeof entry);
    const Floats fraction = first - __builtin_convertvector(cell, Floats);
    std::memcpy(&l.fraction[size_t(at)], &fraction, sizeof fraction);
}

// The slots the chunk's samples add their taps to, held in registers as three groups of eight from a slot
// that is a multiple of eight: the loop is read and written once a group, not once a sample, and each slot
// still takes its samples' taps one after another in their order. The lanes outside a sample's taps add
// nothing.
constexpr int32_t groupSlots = 8, windowSlots = 3 * groupSlots;

class SlotWindow
{
public:
    SlotWindow(float* slots, int32_t count) : data(slots), size(count) {}

    // Whether the window can hold the slots of a sample whose taps start at `slot`: its three groups lie
    // inside the loop.
    bool reaches(int32_t slot) const { return (slot & ~(groupSlots - 1)) + windowSlots <= size; }

    void add(const float* entries, const float* steps, int32_t slot, int32_t taps, int32_t entry,
             float fraction, float r)
    {
        const int32_t offset = slot & (groupSlots - 1);
        moveTo(slot - offset);
        const float* a = entries + (entry - offset);
        const float* d = steps + (entry - offset);
        const Simd::Lanes8 lane = Simd::Lanes8{0, 1, 2, 3, 4, 5, 6, 7} - offset;
        const auto tapsOf = [&](int32_t g)
        {
            const Simd::Lanes8 at = lane + g;
            const Simd::Lanes8 inside = (at >= 0) & (at < taps);
            const Simd::Float8 tap = r * (Simd::load(a + g) + fraction * Simd::load(d + g));
            return std::bit_cast<Simd::Float8>(std::bit_cast<Simd::Lanes8>(tap) & inside);
        };
        low += tapsOf(0);
        middle += tapsOf(groupSlots);
        if (offset + taps > 2 * groupSlots) high += tapsOf(2 * groupSlots);
    }

    // Writes the groups back to the loop; the window holds nothing after.
    void flush()
    {
        if (base < 0) return;
        Simd::store(data + base, low);
        Simd::store(data + base + groupSlots, middle);
        Simd::store(data + base + 2 * groupSlots, high);
        base = -1;
    }

private:
    // Holds the three groups from `start`: one group on from the last, or all three anew.
    void moveTo(int32_t start)
    {
        if (start == base) return;
        if (base >= 0 && start == base + groupSlots)
        {
            Simd::store(data + base, low);
            low = middle;
            middle = high;
            high = Simd::load(data + start + 2 * groupSlots);
            base = start;
            return;
        }
        flush();
        base = start;
        low = Simd::load(data + start);
        middle = Simd::load(data + start + groupSlots);
        high = Simd::load(data + start + 2 * groupSlots);
    }

    float* data;
    int32_t size;
    int32_t base = -1; // the window's first slot, or -1 for none
    Simd::Float8 low{}, middle{}, high{};
};

void addTaps(float* data, int32_t size, const float* entries, const float* steps, const float* r,
             const Landings& l, int n)
{
    SlotWindow window(data, size);
    for (size_t k = 0; k < size_t(n); ++k)
    {
        const int32_t slot = l.slot[k], taps = l.taps[k], entry = l.entry[k];
        if (window.reaches(slot))
        {
            window.add(entries, steps, slot, taps, entry, l.fraction[k], r[k]);
            continue;
        }
        // Near the loop's end a sample's slots run to it at most once and go on from its start.
        window.flush();
        const int32_t beforeEnd = std::min(taps, size - slot);
        addRun(data + slot, entries + entry, steps + entry, beforeEnd, r[k], l.fraction[k]);
        addRun(data, entries + entry + beforeEnd, steps + entry + beforeEnd, taps - beforeEnd, r[k],
               l.fraction[k]);
    }
    window.flush();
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
    // Zeros around the phases, which the groups of eight read outside a sample's taps.
    for (SampleBuffer* phases : {&phaseEntries, &phaseSteps})
    {
        allocateSampleBuffer(*phases, phasePadding + unit * columns + windowSlots);
        std::fill_n(phases->data.get(), phases->count, 0.0f);
    }
    // A phase's taps fill the slots downwards from the first column, so its columns are stored reversed.
    for (int32_t phase = 0; phase < unit; ++phase)
        for (int32_t column = 0; column < columns; ++column)
        {
            const auto i = size_t(phase + unit * column);
            const auto at = size_t(phasePadding + phase * columns + columns - 1 - column);
            phaseEntries.data[at] = values[i];
            phaseSteps.data[at] = values[i + 1] - values[i];
        }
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
    phaseEntries.init();
    phaseSteps.init();
    size = 0;
    prepared = false;
}

void TapeWriteBuffer::read(float* out, int n)
{
    // Runs shorter than the loop: each run's slots after the point are read, then the point's own and
    // those before the run's last read are cleared.
    const int32_t longest = std::max(size - 1, 1);
    float* data = samples.data.get();
    for (int from = 0; from < n; from += longest)
    {
        const int32_t run = std::min(n - from, longest);
        const int32_t first = writePosition + 1 == size ? 0 : writePosition + 1;
        const int32_t beforeEnd = std::min(run, size - first);
        std::copy_n(data + first, beforeEnd, out + from);
        std::copy_n(data, run - beforeEnd, out + from + beforeEnd);
        const int32_t clearedBeforeEnd = std::min(run, size - writePosition);
        std::fill_n(data + writePosition, clearedBeforeEnd, 0.0f);
        std::fill_n(data, run - clearedBeforeEnd, 0.0f);
        writePosition = (first + run - 1) % size;
    }
}

VANTOR_UNFUSED_SIMD_KERNEL void TapeWriteBuffer::write(const float* r, const float* delays, int n,
                                                       int32_t behind)
{
    if (float(maxDelay()) - 10.0f < minimumDelay) return;
    for (int from = 0; from < n; from += chunk)
    {
        const int length = std::min(chunk, n - from);
        // The chunk's delays held, the last repeated to a whole number of eights.
        std::array<float, chunk> held;
        for (int k = 0; k < (length + width - 1) / width * width; ++k)
            held[size_t(k)] = heldDelay(delays[from + std::min(k, length - 1)]);
        Landings landings;
        Floats before = Floats{} + previousDelay;
        for (int k = 0; k < length; k += width)
        {
            const Floats s = Simd::load(&held[size_t(k)]);
            const Ints base = writePosition - behind + from + k + Ints{0, 1, 2, 3, 4, 5, 6, 7};
            land(landings, k, s, __builtin_shufflevector(before, s, 7, 8, 9, 10, 11, 12, 13, 14),
                 base + ((base < 0) & size), size);
            before = s;
        }
        previousDelay = held[size_t(length - 1)];
        addTaps(samples.data.get(), size, phaseEntries.data.get() + phasePadding,
                phaseSteps.data.get() + phasePadding, r + from, landings, length);
    }
}

} // namespace QN::ZRB::TK
