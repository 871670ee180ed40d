#pragma once

#include "ui/main/controls/QNUEMappedMatrix.h"
#include "ui/main/controls/UXMappedImagesMatrix.h"

// The mapped frames of one knob film, named after the knob's sample image (one frame of the film), whose
// ".bin" matrix file is named after the sample too.
class UXSharedMappedImagesEntry : public UXMappedImagesMatrix
{
public:
    UXSharedMappedImagesEntry(std::string sampleName, std::string matrixName);

    // Maps the sample's matrix file, building it from the film cut in frames of the sample's size when it is
    // missing; true when a file is mapped.
    bool map(const NamedImage& sample, const NamedImage& film, bool verticalFirst);

    int imagesCount() const override { return matrix.imagesCount(); }
    juce::Point<float> sampleSize() const override { return matrix.sampleSize(); }
    NamedImage getImageIndex(int index) const override { return matrix.getImageAtIndex(index); }
    const std::string& sampleName() const override { return sample; }
    const std::string& matrixName() const override { return film; }

private:
    std::string sample, film;
    QNUEMappedMatrix matrix;
};
