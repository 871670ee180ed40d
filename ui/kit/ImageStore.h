#pragma once

#include "ui/kit/Idiom.h"
#include "ui/kit/NamedImage.h"

#include <map>
#include <set>
#include <string>

// The images the screens name, read from the PNG files of one folder (the resource folder's "Images" by
// default). A name is looked up with the idiom's suffix first ("Knob_ipad"), then as it is; a file
// "NAME@2x.png" holds the image at two pixels per point, "NAME.png" at one. An extension in the name is
// ignored. A name no file has gives an invalid image, which leaves its view empty. The store records every
// name asked and those that did not resolve, so that a test can list what a built screen needs. An empty
// name asks for nothing. The store goes, with its images, when JUCE shuts down, and comes back at the next
// use. Main thread only.
class ImageStore : private juce::DeletedAtShutdown
{
public:
    static ImageStore& shared() { return *getInstance(); }
    ~ImageStore() override { clearSingletonInstance(); }
    JUCE_DECLARE_SINGLETON(ImageStore, false)

    void setFolder(const juce::File& folder);
    const juce::File& folder() const { return imagesFolder; }
    void setIdiom(Idiom idiom);
    Idiom idiom() const { return currentIdiom; }

    // The image of a name, decoded once and kept.
    NamedImage imageNamed(const std::string& name);
    // The same, read from its file at each call and not kept.
    NamedImage imageWithoutCache(const std::string& name);

    const std::set<std::string>& askedNames() const { return asked; }
    const std::set<std::string>& unresolvedNames() const { return unresolved; }
    void clearRecord();

private:
    ImageStore();
    NamedImage load(const std::string& name);

    juce::File imagesFolder;
    Idiom currentIdiom = Idiom::tablet;
    std::map<std::string, NamedImage> cache;
    std::set<std::string> asked;
    std::set<std::string> unresolved;
};
