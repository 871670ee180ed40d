#pragma once

#include "ui/main/controls/QNUEMemoryMappedFile.h"

#include <juce_graphics/juce_graphics.h>

#include <memory>

// The pixels of a juce::Image read straight from a read-only mapping, without a copy; the image keeps the
// mapping alive. Drawing from the image reads the mapping; the first write into it (a graphics context or
// writable bitmap data) first copies the frame into memory of its own, since the mapping cannot be written.
class MappedFramePixelData : public juce::ImagePixelData
{
public:
    // `pixels` lies inside `mapping` and holds `height` rows of `lineStride` bytes, in `format`.
    MappedFramePixelData(std::shared_ptr<const QNUEMemoryMappedFile> mapping, const std::uint8_t* pixels,
                         juce::Image::PixelFormat format, int width, int height, int lineStride);

    std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override;
    void initialiseBitmapData(juce::Image::BitmapData& bitmap, int x, int y,
                              juce::Image::BitmapData::ReadWriteMode mode) override;
    juce::ImagePixelData::Ptr clone() override;
    std::unique_ptr<juce::ImageType> createType() const override;

private:
    bool readsMapping() const { return ownPixels == nullptr; }
    std::uint8_t* writablePixels();

    std::shared_ptr<const QNUEMemoryMappedFile> mapping;
    const std::uint8_t* mappedPixels;
    juce::HeapBlock<std::uint8_t> ownPixels;
    const int pixelStride, lineStride;
};
