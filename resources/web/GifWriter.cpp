/*
 * Turns a list of images into the bytes of one GIF. A single palette is built from the pixels of
 * all frames first; each frame is then mapped to palette indices, packed by lzwCodes into a bit
 * stream and appended as sub-blocks. Index 255 is held back for transparency, so the palette's
 * size limit, the index lookup and the graphic control block have to agree on it.
 */
#include "resources/web/GifWriter.h"

#include <algorithm>
#include <limits>
#include <map>

namespace Resources
{
namespace
{
constexpr int transparentIndex = 255;
constexpr int maximumCodeSize = 12;

struct Palette
{
    std::vector<juce::Colour> colours; // at most 255
    // Scans the whole palette for the smallest squared distance, at most 3 * 255 * 255 = 195075.
    // The strict comparison keeps the first of equally near colours, and paletteOf puts the more
    // used ones first.
    uint8_t indexOf(juce::Colour c) const
    {
        if (c.getAlpha() < 128) return transparentIndex;
        int best = 0;
        int bestDistance = std::numeric_limits<int>::max();
        for (size_t i = 0; i < colours.size(); ++i)
        {
            const int dr = c.getRed() - colours[i].getRed();
            const int dg = c.getGreen() - colours[i].getGreen();
            const int db = c.getBlue() - colours[i].getBlue();
            const int distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance)
            {
                bestDistance = distance;
                best = int(i);
            }
        }
        return uint8_t(best);
    }
};

int bucketOf(juce::Colour c)
{
    // Five bits a channel make a 15-bit key: (240, 168, 48) gives 30, 21 and 6, so 30 * 1024 + 21
    // * 32 + 6 = 31398.
    return (c.getRed() >> 3) << 10 | (c.getGreen() >> 3) << 5 | (c.getBlue() >> 3);
}

// The 255 most used colour buckets, each as the mean of its pixels.
Palette paletteOf(const std::vector<juce::Image>& frames)
{
    struct Sum
    {
        long count = 0, red = 0, green = 0, blue = 0;
    };
    std::map<int, Sum> buckets;
    for (const juce::Image& frame : frames)
        for (int y = 0; y < frame.getHeight(); ++y)
            for (int x = 0; x < frame.getWidth(); ++x)
            {
                const juce::Colour c = frame.getPixelAt(x, y);
                // The same threshold as in indexOf, so pixels written as transparent take no
                // palette slot.
                if (c.getAlpha() < 128) continue;
                Sum& s = buckets[bucketOf(c)];
                s.count += 1;
                s.red += c.getRed();
                s.green += c.getGreen();
                s.blue += c.getBlue();
            }
    std::vector<Sum> sums;
    for (const auto& [bucket, sum] : buckets)
        sums.push_back(sum);
    std::stable_sort(sums.begin(), sums.end(), [](const Sum& a, const Sum& b) { return a.count > b.count; });
    sums.resize(std::min<size_t>(sums.size(), transparentIndex));
    Palette palette;
    // A bucket exists only once a pixel has been counted in it, so the divisor is at least 1.
    for (const Sum& s : sums)
        palette.colours.push_back(
            juce::Colour(uint8_t(s.red / s.count), uint8_t(s.green / s.count), uint8_t(s.blue / s.count)));
    if (palette.colours.empty()) palette.colours.push_back(juce::Colours::black);
    return palette;
}

void put16(std::vector<uint8_t>& out, int value)
{
    out.push_back(uint8_t(value & 0xff));
    out.push_back(uint8_t((value >> 8) & 0xff));
}

// Codes into bytes, least significant bit first.
struct BitPacker
{
    std::vector<uint8_t> bytes;
    uint32_t buffer = 0;
    int bits = 0;
    void put(int code, int size)
    {
        // Fewer than 8 bits are left from the call before, so a 12-bit code fills at most 19 of
        // the 32. Code 256 at 9 bits writes a zero byte and leaves one set bit waiting.
        buffer |= uint32_t(code) << bits;
        bits += size;
        for (; bits >= 8; bits -= 8, buffer >>= 8)
            bytes.push_back(uint8_t(buffer & 0xff));
    }
    std::vector<uint8_t> finish()
    {
        if (bits > 0) bytes.push_back(uint8_t(buffer & 0xff));
        return bytes;
    }
};

// The frame's image data as sub-blocks of at most 255 bytes, closed by an empty one.
void putSubBlocks(std::vector<uint8_t>& out, const std::vector<uint8_t>& data)
{
    // 300 bytes become a 255, the first 255 bytes, a 45, the other 45 bytes and the closing 0.
    for (size_t at = 0; at < data.size(); at += 255)
    {
        const size_t size = std::min<size_t>(255, data.size() - at);
        out.push_back(uint8_t(size));
        out.insert(out.end(), data.begin() + long(at), data.begin() + long(at + size));
    }
    out.push_back(0);
}
} // namespace

// Extends prefix while the table knows the run, and emits its code when the next index breaks it.
// Indices must be below 1 << minimumCodeSize, or they would collide with the clear and end codes.
// At size 8 the indices 7, 7, 7 give the codes 256, 7, 258, 257, where 258 stands for the pair 7,
// 7.
std::vector<uint8_t> lzwCodes(const std::vector<uint8_t>& indices, int minimumCodeSize)
{
    const int clear = 1 << minimumCodeSize;
    const int end = clear + 1;
    BitPacker packer;
    std::map<std::pair<int, uint8_t>, int> table;
    int next = end + 1;
    int size = minimumCodeSize + 1;
    packer.put(clear, size);
    if (indices.empty())
    {
        packer.put(end, size);
        return packer.finish();
    }
    int prefix = indices[0];
    // Each code goes out at the width the reader has reached, which grows one code after the table does.
    const auto emit = [&](int code)
    {
        packer.put(code, size);
        // At minimum size 8, adding entry 511 takes next to 512: the following code still has 9
        // bits and the one after it 10. The reader completes each entry one code later than this
        // loop, so widening sooner would put the two out of step.
        if (next > (1 << size) - 1 && size < maximumCodeSize) ++size;
    };
    for (size_t i = 1; i < indices.size(); ++i)
    {
        const auto key = std::make_pair(prefix, indices[i]);
        if (const auto found = table.find(key); found != table.end())
        {
            prefix = found->second;
            continue;
        }
        emit(prefix);
        if (next < (1 << maximumCodeSize))
            table[key] = next++;
        else
        {
            // The clear code goes out at the old width, because the reader returns to the short
            // codes only after reading it.
            packer.put(clear, size);
            table.clear();
            next = end + 1;
            size = minimumCodeSize + 1;
        }
        prefix = indices[i];
    }
    emit(prefix);
    packer.put(end, size);
    return packer.finish();
}

std::vector<uint8_t> gifBytes(const std::vector<juce::Image>& frames, int delayCentiseconds)
{
    // The list must hold at least one frame, since the size of the first is read unchecked and
    // used for all.
    const Palette palette = paletteOf(frames);
    const int width = frames.front().getWidth();
    const int height = frames.front().getHeight();
    std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
    put16(out, width);
    put16(out, height);
    out.insert(out.end(), {0xf7, 0, 0}); // a global table of 256 colours
    for (int i = 0; i < 256; ++i)
    {
        const juce::Colour c =
            i < int(palette.colours.size()) ? palette.colours[size_t(i)] : juce::Colours::black;
        out.insert(out.end(), {c.getRed(), c.getGreen(), c.getBlue()});
    }
    if (frames.size() > 1)
        out.insert(out.end(),
                   {0x21, 0xff, 0x0b, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0});
    for (const juce::Image& frame : frames)
    {
        // Without the restore, the frame before would show through this one's transparent pixels.
        out.insert(out.end(), {0x21, 0xf9, 4, 0x09}); // graphic control: restore to background, transparency
        put16(out, delayCentiseconds);
        out.insert(out.end(), {uint8_t(transparentIndex), 0});
        out.push_back(0x2c);
        put16(out, 0);
        put16(out, 0);
        put16(out, width);
        put16(out, height);
        out.push_back(0);
        std::vector<uint8_t> indices;
        indices.reserve(size_t(width * height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                indices.push_back(palette.indexOf(frame.getPixelAt(x, y)));
        // The reader derives its clear code and first width from this byte, so it must equal the
        // size passed to lzwCodes.
        out.push_back(8);
        putSubBlocks(out, lzwCodes(indices, 8));
    }
    out.push_back(0x3b);
    return out;
}

} // namespace Resources
