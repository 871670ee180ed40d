/*
 * Renders a component offscreen inside a temporary wrapper and stores images as PNG files.
 */
#include "ui/main/ScreenSnapshot.h"

#include "platform/base/ReplacementFile.h"
#include "ui/kit/UiWrapper.h"

juce::Image snapshotScreen(juce::Component& screen, Idiom idiom)
{
    constexpr float pixelsPerPoint = 2.0f;
    UiWrapper wrapper(idiom);
    screen.setBounds(wrapper.refRect());
    wrapper.addSubview(screen);
    const juce::Image image = wrapper.view().createComponentSnapshot(wrapper.refRect(), true, pixelsPerPoint);
    // The wrapper is local, so the caller's screen is taken out before the wrapper goes.
    wrapper.view().removeChildComponent(&screen);
    return image;
}

bool writePng(const juce::Image& image, const std::string& path)
{
    juce::MemoryOutputStream bytes;
    juce::PNGImageFormat png;
    // Encoding goes to memory first, so a failure here leaves the file untouched.
    if (!image.isValid() || !png.writeImageToStream(image, bytes)) return false;
    return Platform::replaceFileContents(path, bytes.getData(), bytes.getDataSize());
}
