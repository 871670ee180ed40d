#pragma once

#include "ui/kit/NamedImage.h"
#include "ui/main/controls/QNUEMemoryMappedFile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The frames of a film image as a matrix file mapped into memory, each frame an image that reads its pixels
// straight from the mapping. The file, named after the film with ".bin" added, is found among the
// resources or else in the caches folder, and built there from the film when it is missing, unusable or
// holds other frames than the film's.
//
// The file: a header of eight 32-bit little-endian fields, then the frames.
//   0  int32   version, 2
//   4  int32   frame width in points, truncated
//   8  int32   frame height in points, truncated
//   12 int32   frame count, rows x columns of the film
//   16 int32   bytes per frame: bytes per row x frame height in pixels
//   20 int32   bytes per row: frame width in pixels x bytes per pixel
//   24 uint32  pixel format of the frames, a juce::Image::PixelFormat: always ARGB (premultiplied alpha,
//              4 bytes a pixel in the machine's order of juce::PixelARGB, blue first on little-endian)
//   28 float32 scale of the film, pixels per point
//   32         the frames in frame order, each its pixel rows from the top, bytes-per-row bytes each
// Frame pixel sizes are the point sizes times the scale, truncated. Frame order: vertical-first, frame i is
// the cell at row i mod rows of column i / rows; otherwise at row i / columns, column i mod columns.
//
// Frame images keep the mapping alive, so they stay valid when the matrix goes. Main thread only.
class QNUEMappedMatrix
{
public:
    static constexpr std::int32_t fileVersion = 2;
    static constexpr std::size_t headerBytes = 32;

    // Finds the matrix file of `name`, builds it from `film` when it is missing or unusable and a valid film
    // is given, and maps it; true when a file is mapped.
    bool setMappedFileFromMatrix(const std::string& name, const NamedImage& film,
                                 juce::Point<float> frameSize, bool verticalFirst);
    // Writes the matrix file of the film at the path, replacing any file there at once; false, with a
    // diagnostic line, when it cannot.
    static bool createBinaryMatrix(const NamedImage& film, juce::Point<float> frameSize, bool verticalFirst,
                                   const std::string& path);

    // Frame `index`, 0 <= index < imagesCount(); an invalid image outside that range or before a mapping.
    NamedImage getImageAtIndex(int index) const;

    static std::string pathInAppResources(const std::string& fileName);
    static std::string pathInAppCaches(const std::string& fileName);

    const std::string& matrixName() const { return name; }
    int imagesCount() const { return count; }
    int mappedImageBytes() const { return bytesPerFrame; }
    int mappedBytesPerRow() const { return bytesPerRow; }
    std::uint32_t mappedBitmapInfo() const { return bitmapInfo; }
    float scaleFactor() const { return scale; }
    // The size of one frame, in points.
    juce::Point<float> sampleSize() const { return frameSize; }
    const QNUEMemoryMappedFile* mappedMatrix() const { return mapping.get(); }

private:
    bool map(const std::string& path);
    static bool writes(const std::vector<std::uint8_t>& bytes, const std::string& path);
    bool holds(const std::vector<std::uint8_t>& bytes) const;

    std::string name;
    std::shared_ptr<const QNUEMemoryMappedFile> mapping;
    int count = 0;
    int bytesPerFrame = 0;
    int bytesPerRow = 0;
    std::uint32_t bitmapInfo = 0;
    float scale = 1.0f;
    juce::Point<float> frameSize;
};
