/*
 * Decodes a GIF89a file held in memory into its size, palette and frames of colour indices.
 * readGif walks the file with one shared position, joins the length-prefixed blocks of an image
 * and passes them to lzwDecoded, whose result must have as many indices as the picture has pixels.
 * Extensions are skipped, so frame timing and transparency are not reported.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// A plain reader of GIF files for the tests: the size, the global colour table and each frame's colour
// indices, decoded with LZW the textbook way (independent of the writer). None when the file is malformed.
struct GifPicture
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> palette; // red, green, blue of each entry
    std::vector<std::vector<uint8_t>> frames;
};

inline std::optional<std::vector<uint8_t>> lzwDecoded(const std::vector<uint8_t>& data, int minimumCodeSize)
{
    const int clear = 1 << minimumCodeSize;
    std::vector<std::vector<uint8_t>> table;
    const auto reset = [&]
    {
        // The two empty slots stand for the clear and end codes, so table.size() is the next free
        // code.
        table.assign(size_t(clear + 2), {});
        for (int i = 0; i < clear; ++i)
            table[size_t(i)] = {uint8_t(i)};
    };
    reset();
    int size = minimumCodeSize + 1;
    int previous = -1;
    size_t bit = 0;
    std::vector<uint8_t> out;
    while (bit + size_t(size) <= data.size() * 8)
    {
        int code = 0;
        // Codes are packed lowest bit first and may cross byte borders.
        for (int j = 0; j < size; ++j, ++bit)
            code |= ((data[bit / 8] >> (bit % 8)) & 1) << j;
        if (code == clear)
        {
            reset();
            size = minimumCodeSize + 1;
            previous = -1;
            continue;
        }
        if (code == clear + 1) return out;
        std::vector<uint8_t> entry;
        if (code < int(table.size()))
            entry = table[size_t(code)];
        else if (code == int(table.size()) && previous >= 0)
        {
            // A code may name the entry about to be added; that entry is the previous string plus
            // its own first value.
            entry = table[size_t(previous)];
            entry.push_back(entry[0]);
        }
        else
            return std::nullopt;
        out.insert(out.end(), entry.begin(), entry.end());
        if (previous >= 0 && table.size() < 4096)
        {
            std::vector<uint8_t> added = table[size_t(previous)];
            added.push_back(entry[0]);
            table.push_back(added);
        }
        previous = code;
        // With a minimum of 2 the table starts at 6 entries and 3-bit codes; at 8 entries the
        // codes grow to 4 bits, and so on up to 12.
        if (int(table.size()) == (1 << size) && size < 12) ++size;
    }
    return std::nullopt; // no end code
}

inline std::optional<GifPicture> readGif(const std::vector<uint8_t>& file)
{
    size_t at = 0;
    // Past the end this gives -1, which ends the loop in blocks and makes the chunk loop return
    // none.
    const auto byte = [&]() -> int { return at < file.size() ? file[at++] : -1; };
    const auto word = [&]
    {
        const int low = byte();
        return low | byte() << 8;
    };
    const auto blocks = [&]
    {
        std::vector<uint8_t> data;
        for (int n; (n = byte()) > 0;)
            for (int i = 0; i < n; ++i)
                data.push_back(uint8_t(byte()));
        return data;
    };
    if (file.size() < 13 || std::string(file.begin(), file.begin() + 6) != "GIF89a") return std::nullopt;
    at = 6;
    GifPicture picture;
    picture.width = word();
    picture.height = word();
    const int flags = byte();
    at += 2;
    // A size field of 7 gives 3 << 8 = 768 bytes, or 256 colours.
    if (flags & 0x80)
        for (int i = 0; i < 3 << ((flags & 7) + 1); ++i)
            picture.palette.push_back(uint8_t(byte()));
    for (int kind; (kind = byte()) != 0x3b;)
    {
        if (kind == 0x21)
        {
            byte();
            blocks();
        }
        else if (kind == 0x2c)
        {
            // Skips the frame's offset and size; the index count is checked against the full
            // picture instead.
            at += 8;
            if (byte() != 0) return std::nullopt; // no local tables, no interlace in ours
            const int minimum = byte();
            const auto indices = lzwDecoded(blocks(), minimum);
            if (!indices || indices->size() != size_t(picture.width * picture.height)) return std::nullopt;
            picture.frames.push_back(*indices);
        }
        else
            return std::nullopt;
    }
    return picture;
}
