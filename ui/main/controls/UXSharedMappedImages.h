#pragma once

#include "ui/main/controls/UXSharedMappedImagesEntry.h"

#include <map>
#include <memory>
#include <string>

// The process-wide mapped knob films, one entry per sample image name, shared by every knob that names the
// same sample. An entry is kept once its file maps, until JUCE shuts down, after the last window. Main thread
// only.
class UXSharedMappedImages : private juce::DeletedAtShutdown
{
public:
    static UXSharedMappedImages& sharedMappedImages() { return *getInstance(); }
    ~UXSharedMappedImages() override { clearSingletonInstance(); }
    JUCE_DECLARE_SINGLETON(UXSharedMappedImages, false)

    // The entry of the sample, made on the first request from the sample and film images (whatever film a
    // later request names); null when no matrix file maps.
    UXSharedMappedImagesEntry* mappedFromSample(const std::string& sampleName, const std::string& matrixName,
                                                bool verticalFirst);

private:
    UXSharedMappedImages() = default;

    std::map<std::string, std::unique_ptr<UXSharedMappedImagesEntry>> entries;
};
