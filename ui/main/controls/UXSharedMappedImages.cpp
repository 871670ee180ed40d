/*
 * Looks films up by sample name and maps them on first use.
 */
#include "ui/main/controls/UXSharedMappedImages.h"

#include "ui/kit/ImageStore.h"

namespace
{
// The image read afresh from its file, or else through the store's named lookup.
NamedImage loadImage(const std::string& name)
{
    ImageStore& store = ImageStore::shared();
    NamedImage image = store.imageWithoutCache(name);
    return image.isValid() ? image : store.imageNamed(name);
}
} // namespace

JUCE_IMPLEMENT_SINGLETON(UXSharedMappedImages)

UXSharedMappedImagesEntry* UXSharedMappedImages::mappedFromSample(const std::string& sampleName,
                                                                  const std::string& matrixName,
                                                                  bool verticalFirst)
{
    // Checked before any image is loaded, so a repeated request costs only the lookup.
    if (const auto found = entries.find(sampleName); found != entries.end()) return found->second.get();
    auto entry = std::make_unique<UXSharedMappedImagesEntry>(sampleName, matrixName);
    // A failure is not stored, so the next request for the sample tries again.
    if (!entry->map(loadImage(sampleName), loadImage(matrixName), verticalFirst)) return nullptr;
    // The map owns the entry through a pointer, so the address handed out stays valid as other
    // entries are added.
    return entries.emplace(sampleName, std::move(entry)).first->second.get();
}
