/*
 * Turns a film, one image holding a grid of frames, into a file of a header and equally sized raw
 * frames, and serves single frames from a mapping of that file. setMappedFileFromMatrix() looks
 * for a ready file in the resources, then in the caches, and builds one there if the cached file
 * does not match the film. Building goes from matrixBytes() to writes(); reading goes through
 * map(), which lets a file in only after usable() accepts its header. getImageAtIndex() relies on
 * those checks for its pointer arithmetic.
 */
#include "ui/main/controls/QNUEMappedMatrix.h"

#include "platform/base/Diagnostics.h"
#include "platform/base/ReplacementFile.h"
#include "platform/services/AppFolders.h"
#include "ui/main/controls/MappedFramePixelData.h"

#include <array>
#include <cstring>
#include <vector>

namespace
{
constexpr int bytesPerPixel = 4;

// Eight fields of four bytes, listed in the order they have in the file. The struct is never
// written as it lies in memory: encode() and decode() place each field at a fixed offset, and the
// two must change together, along with the file version. Sizes are in points; multiplied by
// `scale` and truncated they give pixels.
struct MatrixHeader
{
    std::int32_t version = 0;
    std::int32_t pointWidth = 0;
    std::int32_t pointHeight = 0;
    std::int32_t count = 0;
    std::int32_t bytesPerFrame = 0;
    std::int32_t bytesPerRow = 0;
    std::uint32_t bitmapInfo = 0;
    float scale = 0.0f;
};

using HeaderBytes = std::array<std::uint8_t, QNUEMappedMatrix::headerBytes>;

void putField(HeaderBytes& bytes, size_t at, std::uint32_t field)
{
    // Header fields are stored little-endian on every machine: 258 becomes the bytes 2, 1, 0, 0.
    // There is no bounds check, so `at` + 4 must stay within the header.
    const std::uint32_t little = juce::ByteOrder::swapIfBigEndian(field);
    std::memcpy(bytes.data() + at, &little, sizeof little);
}

std::uint32_t fieldAt(const std::uint8_t* bytes, size_t at)
{
    return juce::ByteOrder::littleEndianInt(bytes + at);
}

HeaderBytes encode(const MatrixHeader& header)
{
    // The array starts zeroed, so header bytes that no field covers are the same in each build.
    // holds() compares whole files and would otherwise see differences that mean nothing.
    HeaderBytes bytes{};
    putField(bytes, 0, static_cast<std::uint32_t>(header.version));
    putField(bytes, 4, static_cast<std::uint32_t>(header.pointWidth));
    putField(bytes, 8, static_cast<std::uint32_t>(header.pointHeight));
    putField(bytes, 12, static_cast<std::uint32_t>(header.count));
    putField(bytes, 16, static_cast<std::uint32_t>(header.bytesPerFrame));
    putField(bytes, 20, static_cast<std::uint32_t>(header.bytesPerRow));
    putField(bytes, 24, header.bitmapInfo);
    std::uint32_t scaleBits = 0;
    // The float's bits are copied, not converted; a cast to an integer would turn a scale of 1.5
    // into 1.
    std::memcpy(&scaleBits, &header.scale, sizeof scaleBits);
    putField(bytes, 28, scaleBits);
    return bytes;
}

MatrixHeader decode(const std::uint8_t* bytes)
{
    // Nothing is judged here: a damaged file yields whatever numbers it holds, so usable() must
    // pass the result before it is used. The caller must also have made sure that `headerBytes`
    // bytes can be read.
    MatrixHeader header;
    header.version = static_cast<std::int32_t>(fieldAt(bytes, 0));
    header.pointWidth = static_cast<std::int32_t>(fieldAt(bytes, 4));
    header.pointHeight = static_cast<std::int32_t>(fieldAt(bytes, 8));
    header.count = static_cast<std::int32_t>(fieldAt(bytes, 12));
    header.bytesPerFrame = static_cast<std::int32_t>(fieldAt(bytes, 16));
    header.bytesPerRow = static_cast<std::int32_t>(fieldAt(bytes, 20));
    header.bitmapInfo = fieldAt(bytes, 24);
    const std::uint32_t scaleBits = fieldAt(bytes, 28);
    std::memcpy(&header.scale, &scaleBits, sizeof scaleBits);
    return header;
}

// The pixels of a frame side, truncated; 0 for a side no image can have, as in a damaged header.
int pixelsOf(std::int32_t points, float scale)
{
    const float pixels = static_cast<float>(points) * scale;
    // The range is tested while the value is still a float, because converting one that does not
    // fit an int is undefined. NaN fails both comparisons and gives 0. For example, 33 points at a
    // scale of 1.5 are 49.5, so 49 pixels.
    return pixels >= 1.0f && pixels < 65536.0f ? static_cast<int>(pixels) : 0;
}

// A header is usable when it is of this version, its frames are ARGB rows that hold the frame's pixels and
// the file holds every frame it counts.
bool usable(const MatrixHeader& header, std::uint64_t length)
{
    if (header.version != QNUEMappedMatrix::fileVersion || header.bitmapInfo != juce::Image::ARGB)
        return false;
    // A negative count has to go before the cast to unsigned below, which would make it huge. Zero
    // passes: such a matrix maps, but has no frame to give.
    if (header.count < 0) return false;
    const int frameHeight = pixelsOf(header.pointHeight, header.scale);
    if (frameHeight < 1 || pixelsOf(header.pointWidth, header.scale) < 1) return false;
    // Rows may be longer than their pixels, but a frame must be exactly its rows. For 30 by 20
    // points at scale 2, a row needs at least 60 * 4 = 240 bytes and, at 240, a frame must be 240
    // * 40 = 9600. The product is taken in 64 bits so that a damaged header cannot overflow it
    // into a match.
    if (header.bytesPerRow < pixelsOf(header.pointWidth, header.scale) * bytesPerPixel ||
        static_cast<std::int64_t>(header.bytesPerFrame) != std::int64_t{header.bytesPerRow} * frameHeight)
        return false;
    // Both factors are non-negative 32-bit values by now, so their 64-bit product cannot overflow.
    // Extra bytes after the last frame are accepted here.
    return length >= QNUEMappedMatrix::headerBytes + static_cast<std::uint64_t>(header.count) *
                                                         static_cast<std::uint64_t>(header.bytesPerFrame);
}

// The film's cell of frame `index`: its row and column.
std::pair<int, int> cellOf(int index, int rows, int columns, bool verticalFirst)
{
    // With 2 rows and 3 columns, frame 4 is at row 0, column 2 when columns are filled first, and
    // at row 1, column 1 otherwise.
    return verticalFirst ? std::pair{index % rows, index / rows}
                         : std::pair{index / columns, index % columns};
}

void appendFrames(std::vector<std::uint8_t>& bytes, const juce::Image& film, const MatrixHeader& header,
                  bool verticalFirst, int rows, int columns)
{
    // The film must already be ARGB, since `bytesPerRow` counts four bytes for each pixel.
    const juce::Image::BitmapData pixels(film, juce::Image::BitmapData::readOnly);
    const int frameWidth = pixelsOf(header.pointWidth, header.scale);
    const int frameHeight = pixelsOf(header.pointHeight, header.scale);
    for (int index = 0; index < header.count; ++index)
    {
        const auto [row, column] = cellOf(index, rows, columns, verticalFirst);
        for (int line = 0; line < frameHeight; ++line)
        {
            // A frame's lines are not contiguous in the film, where the neighbouring cells lie
            // between them, so they are gathered line by line. In the file they follow each other
            // directly.
            const std::uint8_t* start = pixels.getPixelPointer(column * frameWidth, row * frameHeight + line);
            bytes.insert(bytes.end(), start, start + header.bytesPerRow);
        }
    }
}

// The whole matrix file of a film, header and frames; empty when the film cannot give one.
std::vector<std::uint8_t> matrixBytes(const NamedImage& film, juce::Point<float> frameSize, bool verticalFirst)
{
    // The comparisons are written as negations so that a NaN size is refused too.
    if (!film.isValid() || !(frameSize.x >= 1.0f) || !(frameSize.y >= 1.0f)) return {};
    const juce::Image argb = film.image.convertedToFormat(juce::Image::ARGB);
    // The casts drop a partial cell at the end: a height of 130 with frames of 40 gives 3 rows. A
    // film smaller than one frame gives a count of 0, and so a file with a header alone.
    const int rows = static_cast<int>(film.height() / frameSize.y);
    const int columns = static_cast<int>(film.width() / frameSize.x);
    MatrixHeader header{.version = QNUEMappedMatrix::fileVersion,
                        .pointWidth = static_cast<std::int32_t>(frameSize.x),
                        .pointHeight = static_cast<std::int32_t>(frameSize.y),
                        .count = rows * columns,
                        .bitmapInfo = juce::Image::ARGB,
                        .scale = film.scale};
    header.bytesPerRow = pixelsOf(header.pointWidth, film.scale) * bytesPerPixel;
    header.bytesPerFrame = header.bytesPerRow * pixelsOf(header.pointHeight, film.scale);
    // pixelsOf() returns 0 for a side it refuses, which makes this product 0 as well, so one test
    // covers both sides.
    if (header.bytesPerFrame <= 0) return {};
    const HeaderBytes head = encode(header);
    std::vector<std::uint8_t> bytes(head.begin(), head.end());
    bytes.reserve(QNUEMappedMatrix::headerBytes +
                  static_cast<size_t>(header.count) * static_cast<size_t>(header.bytesPerFrame));
    appendFrames(bytes, argb, header, verticalFirst, rows, columns);
    return bytes;
}

bool writeMatrix(const std::vector<std::uint8_t>& bytes, const std::string& path)
{
    // Empty bytes mean that the film gave no matrix; returning here leaves the path untouched.
    if (bytes.empty()) return false;
    // The result is not checked, because a folder that could not be made shows up as a failure to
    // open the file.
    juce::File(juce::String::fromUTF8(path.c_str())).getParentDirectory().createDirectory();
    Platform::ReplacementFile file;
    if (!file.open(path)) return false;
    // A short write returns before commit(), which is reached only once all the bytes have been
    // accepted.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.stream()) != bytes.size()) return false;
    return file.commit();
}
} // namespace

bool QNUEMappedMatrix::setMappedFileFromMatrix(const std::string& matrixName, const NamedImage& film,
                                               juce::Point<float> size, bool verticalFirst)
{
    *this = QNUEMappedMatrix{};
    // The name is set after the reset above, which would clear it. The reset also drops this
    // object's hold on an earlier mapping; images already handed out have their own share and stay
    // valid.
    name = matrixName;
    const std::string fileName = matrixName + ".bin";
    const std::string inResources = pathInAppResources(fileName);
    // A usable file in the resources wins without being compared with the film. One that exists
    // but is refused by map() falls through to the caches.
    if (juce::File(juce::String::fromUTF8(inResources.c_str())).existsAsFile() && map(inResources)) return true;
    const std::string path = pathInAppCaches(fileName);
    // Without a film there is nothing to compare with or build from, so any usable cached file is
    // taken.
    if (!film.isValid()) return map(path);
    // A matrix built by an earlier run is used only while it still holds the film's frames: a film redrawn
    // since (a new version of the program) rebuilds it.
    const std::vector<std::uint8_t> expected = matrixBytes(film, size, verticalFirst);
    if (map(path) && holds(expected)) return true;
    // The file is mapped again after the write, because the mapping made for the comparison above
    // shows the earlier content.
    return writes(expected, path) && map(path);
}

bool QNUEMappedMatrix::createBinaryMatrix(const NamedImage& film, juce::Point<float> frameSize,
                                          bool verticalFirst, const std::string& path)
{
    // Writes in any case, without comparing with a file already at the path, and maps nothing.
    return writes(matrixBytes(film, frameSize, verticalFirst), path);
}

bool QNUEMappedMatrix::writes(const std::vector<std::uint8_t>& bytes, const std::string& path)
{
    // A film that gave no bytes is reported with the same message as a failed write.
    if (writeMatrix(bytes, path)) return true;
    Platform::diagnostic("Error creating the mapped matrix file at %s", path.c_str());
    return false;
}

bool QNUEMappedMatrix::holds(const std::vector<std::uint8_t>& bytes) const
{
    // Lengths are compared first so that memcmp() never reads past the end of either side. As the
    // header is included, a new frame size or scale counts as a difference just as a changed pixel
    // does.
    return mapping && mapping->length() == bytes.size() &&
           std::memcmp(mapping->data(), bytes.data(), bytes.size()) == 0;
}

bool QNUEMappedMatrix::map(const std::string& path)
{
    std::shared_ptr<const QNUEMemoryMappedFile> file = QNUEMemoryMappedFile::mappedFileWithPath(path);
    // The length is checked before decode(), which reads the header without looking at the size.
    if (!file || file->length() < headerBytes) return false;
    const MatrixHeader header = decode(file->data());
    if (!usable(header, file->length())) return false;
    // Members change only after every check has passed, so a refused file leaves the object as it
    // was.
    mapping = std::move(file);
    count = header.count;
    bytesPerFrame = header.bytesPerFrame;
    bytesPerRow = header.bytesPerRow;
    bitmapInfo = header.bitmapInfo;
    scale = header.scale;
    frameSize = {static_cast<float>(header.pointWidth), static_cast<float>(header.pointHeight)};
    return true;
}

NamedImage QNUEMappedMatrix::getImageAtIndex(int index) const
{
    // The index test, with the file length checked in usable(), keeps the whole frame inside the
    // mapping. With frames of 9600 bytes, frame 3 starts 28800 bytes after the header.
    if (!mapping || index < 0 || index >= count) return {};
    const std::uint8_t* pixels =
        mapping->data() + headerBytes + static_cast<size_t>(index) * static_cast<size_t>(bytesPerFrame);
    // Uses the same conversion as usable(), so the width found here is one whose pixels are known
    // to fit in `bytesPerRow`.
    const int width = pixelsOf(static_cast<std::int32_t>(frameSize.x), scale);
    const int height = pixelsOf(static_cast<std::int32_t>(frameSize.y), scale);
    // The image takes a share of the mapping, so it can outlive this matrix. Each call makes
    // separate pixel data: drawing into one image changes neither the file nor another image of
    // the same frame.
    return {
        juce::Image(juce::ImagePixelData::Ptr(new MappedFramePixelData(
            mapping, pixels, static_cast<juce::Image::PixelFormat>(bitmapInfo), width, height, bytesPerRow))),
        scale};
}

std::string QNUEMappedMatrix::pathInAppResources(const std::string& fileName)
{
    return Platform::currentAppFolders().resources + "/" + fileName;
}

std::string QNUEMappedMatrix::pathInAppCaches(const std::string& fileName)
{
    return Platform::currentAppFolders().caches + "/" + fileName;
}
