#pragma once

#include "ui/kit/NamedImage.h"

#include <string>

// The frames of a knob's film as a memory-mapped matrix file: each frame an image that points into the
// mapping, so that turning a knob never decodes an image. The shared mapped images hand these out, one per
// sample image name, to every knob that names the same sample.
class UXMappedImagesMatrix
{
public:
    virtual ~UXMappedImagesMatrix() = default;

    virtual int imagesCount() const = 0;
    // The size of one frame, in points.
    virtual juce::Point<float> sampleSize() const = 0;
    // Frame `index`, 0 <= index < imagesCount().
    virtual NamedImage getImageIndex(int index) const = 0;
    virtual const std::string& sampleName() const = 0;
    virtual const std::string& matrixName() const = 0;
};
