/*
 * Resolves image names to PNG files, caching what it finds and recording what was asked and what
 * failed. Both lookups go through load, which tries the candidate files in a fixed order under the
 * current idiom.
 */
#include "ui/kit/ImageStore.h"

#include "platform/services/AppFolders.h"

namespace
{
std::string withoutExtension(const std::string& name)
{
    // Strips just a final ".png": "Knob.png" becomes "Knob", while "Knob.v2" stays whole.
    const auto dot = name.rfind('.');
    return dot != std::string::npos && name.compare(dot, std::string::npos, ".png") == 0 ? name.substr(0, dot) : name;
}

NamedImage readFile(const juce::File& file, float scale)
{
    if (!file.existsAsFile()) return {};
    return {juce::ImageFileFormat::loadFrom(file), scale};
}
} // namespace

JUCE_IMPLEMENT_SINGLETON(ImageStore)

ImageStore::ImageStore()
    : imagesFolder(juce::File(Platform::currentAppFolders().resources).getChildFile("Images"))
{
}

void ImageStore::setFolder(const juce::File& folder)
{
    imagesFolder = folder;
    cache.clear();
}

void ImageStore::setIdiom(Idiom idiom)
{
    // Cached entries are keyed by the bare name, so they would otherwise keep serving the other
    // idiom's pictures.
    if (idiom != currentIdiom) cache.clear();
    currentIdiom = idiom;
}

NamedImage ImageStore::imageNamed(const std::string& name)
{
    if (name.empty()) return {};
    asked.insert(name);
    if (const auto found = cache.find(name); found != cache.end()) return found->second;
    NamedImage image = load(name);
    // A failure is not cached, so a file that appears later is found at the next request.
    if (image.isValid()) cache.emplace(name, image);
    return image;
}

NamedImage ImageStore::imageWithoutCache(const std::string& name)
{
    if (name.empty()) return {};
    asked.insert(name);
    return load(name);
}

void ImageStore::clearRecord()
{
    asked.clear();
    unresolved.clear();
}

NamedImage ImageStore::load(const std::string& name)
{
    const std::string base = withoutExtension(name);
    for (const std::string& stem : {base + std::string(imageSuffix(currentIdiom)), base})
    {
        for (const auto& [suffix, scale] : {std::pair{"@2x.png", 2.0f}, std::pair{".png", 1.0f}})
        {
            NamedImage image = readFile(imagesFolder.getChildFile(stem + suffix), scale);
            if (image.isValid()) return image;
        }
    }
    unresolved.insert(name);
    return {};
}
