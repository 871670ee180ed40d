#include "ui/main/controls/UXSharedMappedImagesEntry.h"

UXSharedMappedImagesEntry::UXSharedMappedImagesEntry(std::string sampleName, std::string matrixName)
    : sample(std::move(sampleName)), film(std::move(matrixName))
{
}

bool UXSharedMappedImagesEntry::map(const NamedImage& sampleImage, const NamedImage& filmImage,
                                    bool verticalFirst)
{
    // Without the sample the frame size is unknown, so only an existing file can be mapped.
    const NamedImage buildFrom = sampleImage.isValid() ? filmImage : NamedImage{};
    return matrix.setMappedFileFromMatrix(sample, buildFrom, {sampleImage.width(), sampleImage.height()},
                                          verticalFirst);
}
