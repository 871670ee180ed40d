/*
 * Serves an image's pixels from one of two buffers with the same layout. While `ownPixels` is
 * null, reads go to the mapping; writablePixels() is the single switch, copying the frame once,
 * and from then on reads and writes both use the copy. Each entry point that may write must go
 * through it before handing out a pointer.
 */
#include "ui/main/controls/MappedFramePixelData.h"

#include <cstring>

namespace
{
int bytesPerPixel(juce::Image::PixelFormat format)
{
    return format == juce::Image::ARGB ? 4 : format == juce::Image::RGB ? 3 : 1;
}
} // namespace

MappedFramePixelData::MappedFramePixelData(std::shared_ptr<const QNUEMemoryMappedFile> mappingToKeep,
                                           const std::uint8_t* pixels, juce::Image::PixelFormat format,
                                           int width, int height, int stride)
    : juce::ImagePixelData(format, width, height), mapping(std::move(mappingToKeep)), mappedPixels(pixels),
      pixelStride(bytesPerPixel(format)), lineStride(stride)
{
}

std::unique_ptr<juce::LowLevelGraphicsContext> MappedFramePixelData::createLowLevelContext()
{
    // Asking for a context counts as a write even if nothing is drawn later: the copy is made here
    // and listeners are told at once. The Image made from *this adds a reference, so the renderer
    // keeps these pixels alive.
    writablePixels();
    sendDataChangeMessage();
    return std::make_unique<juce::LowLevelGraphicsSoftwareRenderer>(juce::Image(*this));
}

void MappedFramePixelData::initialiseBitmapData(juce::Image::BitmapData& bitmap, int x, int y,
                                                juce::Image::BitmapData::ReadWriteMode mode)
{
    // Write-only access copies the frame as well, because the caller may fill just a part and the
    // other pixels must survive.
    const bool writes = mode != juce::Image::BitmapData::readOnly;
    // BitmapData's pointer is not const; a read-only bitmap is only ever read through it.
    std::uint8_t* pixels = writes           ? writablePixels()
                           : readsMapping() ? const_cast<std::uint8_t*>(mappedPixels)
                                            : ownPixels.get();
    // The factors are widened before multiplying so that a large image cannot overflow int. For
    // ARGB with a stride of 256, x = 3 and y = 2 give 12 + 512 = 524.
    const auto offset = static_cast<size_t>(x) * static_cast<size_t>(pixelStride) +
                        static_cast<size_t>(y) * static_cast<size_t>(lineStride);
    bitmap.data = pixels + offset;
    bitmap.size = static_cast<size_t>(height) * static_cast<size_t>(lineStride) - offset;
    bitmap.pixelFormat = pixelFormat;
    bitmap.lineStride = lineStride;
    bitmap.pixelStride = pixelStride;
    if (writes) sendDataChangeMessage();
}

juce::ImagePixelData::Ptr MappedFramePixelData::clone()
{
    // The new image need not be cleared, since each of its rows is overwritten. Rows are copied
    // one at a time because its stride may differ from this one, and only the pixels are taken,
    // not the padding.
    juce::Image copy(pixelFormat, width, height, false, juce::SoftwareImageType());
    const juce::Image::BitmapData target(copy, juce::Image::BitmapData::writeOnly);
    const std::uint8_t* source = readsMapping() ? mappedPixels : ownPixels.get();
    for (int row = 0; row < height; ++row)
        std::memcpy(target.getLinePointer(row),
                    source + static_cast<size_t>(row) * static_cast<size_t>(lineStride),
                    static_cast<size_t>(width * pixelStride));
    return copy.getPixelData();
}

std::unique_ptr<juce::ImageType> MappedFramePixelData::createType() const
{
    return std::make_unique<juce::SoftwareImageType>();
}

std::uint8_t* MappedFramePixelData::writablePixels()
{
    // The allocation makes readsMapping() false, so the copy happens once. Pointers handed out
    // earlier for reading stay valid, as the mapping is still held, but they keep showing the
    // pixels from before the write.
    if (readsMapping())
    {
        // Whole strides are copied, padding included, so `lineStride` and the offsets built on it
        // hold for both buffers.
        const auto bytes = static_cast<size_t>(height) * static_cast<size_t>(lineStride);
        ownPixels.malloc(bytes);
        std::memcpy(ownPixels.get(), mappedPixels, bytes);
    }
    return ownPixels.get();
}
