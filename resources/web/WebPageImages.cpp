/*
 * Draws the page's banner, loader frames and icon in memory with JUCE, and wraps an image as an
 * icon file. The drawing functions take no input and share only the colours and loader sizes
 * below, so each call paints the same picture anew.
 */
#include "resources/web/WebPageImages.h"

#include <cmath>

namespace Resources
{
namespace
{
// These three match the page's style sheet (#16181d, #f0a830, #e8e4dc); changing one only here
// would make the banner's background stand out from the page.
const juce::Colour night(0xff16181d);
const juce::Colour amber(0xfff0a830);
const juce::Colour paper(0xffe8e4dc);
constexpr int loaderSize = 32;
constexpr int loaderDots = 8;

// A plucked string's trace across the banner's right side.
void paintWave(juce::Graphics& g, juce::Rectangle<float> area)
{
    juce::Path wave;
    for (int i = 0; i <= 120; ++i)
    {
        // t runs from 0 to 1 over seven full periods while the swing decays to exp(-3), about 5
        // percent. In the banner's 48-pixel-high area the trace stays within 0.42 * 48, about 20
        // pixels, of the centre line at y = 34, clear of the bar at 68.
        const float t = float(i) / 120.0f;
        const float y = area.getCentreY() + area.getHeight() * 0.42f * std::exp(-3.0f * t) *
                                                std::sin(t * 2.0f * juce::MathConstants<float>::pi * 7.0f);
        const float x = area.getX() + t * area.getWidth();
        if (i == 0)
            wave.startNewSubPath(x, y);
        else
            wave.lineTo(x, y);
    }
    g.setColour(amber);
    g.strokePath(wave, juce::PathStrokeType(2.0f));
}
} // namespace

juce::Image headerImage()
{
    juce::Image image(juce::Image::ARGB, 480, 72, true);
    juce::Graphics g(image);
    g.fillAll(night);
    g.setColour(amber);
    g.fillRect(0, 68, 480, 4);
    g.setColour(paper);
    g.setFont(juce::Font(38.0f, juce::Font::bold));
    g.drawText("VANTOR", 18, 6, 220, 44, juce::Justification::centredLeft);
    g.setColour(amber);
    g.setFont(juce::Font(15.0f));
    g.drawText("song transfer", 20, 44, 220, 20, juce::Justification::centredLeft);
    paintWave(g, {250.0f, 10.0f, 210.0f, 48.0f});
    return image;
}

std::vector<juce::Image> loaderFrames()
{
    std::vector<juce::Image> frames;
    const float centre = loaderSize / 2.0f;
    for (int frame = 0; frame < loaderDots; ++frame)
    {
        // A new image for each frame: juce::Image is a shared handle to its pixels, so reusing one
        // would leave all entries of the list showing the last frame.
        juce::Image image(juce::Image::ARGB, loaderSize, loaderSize, true);
        juce::Graphics g(image);
        g.fillAll(night);
        for (int dot = 0; dot < loaderDots; ++dot)
        {
            const float angle = float(dot) * 2.0f * juce::MathConstants<float>::pi / float(loaderDots);
            // Adding loaderDots keeps the remainder from going negative. In frame 2, dot 2 has age
            // 0 and is full amber, dot 1 has age 1 and is 7/8 amber, and dot 3 has age 7 and is
            // 1/8 amber.
            const int age = (frame - dot + loaderDots) % loaderDots; // 0: the leading dot
            g.setColour(night.interpolatedWith(amber, 1.0f - float(age) / float(loaderDots)));
            // Sine for x and minus cosine for y put dot 0 at the top and run clockwise, as y grows
            // downwards. Radius 11 plus the dot's 3 stays inside the half width of 16.
            const float x = centre + 11.0f * std::sin(angle);
            const float y = centre - 11.0f * std::cos(angle);
            g.fillEllipse(x - 3.0f, y - 3.0f, 6.0f, 6.0f);
        }
        frames.push_back(image);
    }
    return frames;
}

juce::Image iconImage()
{
    juce::Image image(juce::Image::ARGB, 32, 32, true);
    juce::Graphics g(image);
    g.setColour(amber);
    g.fillRoundedRectangle(1.0f, 1.0f, 30.0f, 30.0f, 6.0f);
    juce::Path v;
    v.startNewSubPath(8.0f, 7.0f);
    v.lineTo(16.0f, 25.0f);
    v.lineTo(24.0f, 7.0f);
    g.setColour(night);
    g.strokePath(v, juce::PathStrokeType(4.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::square));
    return image;
}

std::vector<uint8_t> icoBytes(const juce::Image& image)
{
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream(image, png);
    const auto size = uint32_t(png.getDataSize());
    // The size fields are single bytes, in which 0 stands for 256.
    const auto side = [](int pixels) { return uint8_t(pixels >= 256 ? 0 : pixels); };
    std::vector<uint8_t> out = {0,
                                0,
                                1,
                                0,
                                1,
                                0, // reserved, an icon, one image
                                side(image.getWidth()),
                                side(image.getHeight()),
                                0,
                                0,
                                1,
                                0,
                                32,
                                0};
    // Least significant byte first: 1000 is written as 0xe8, 0x03, 0, 0.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(uint8_t(size >> shift));
    out.insert(out.end(), {22, 0, 0, 0}); // the PNG follows the six-byte header and the one entry
    const auto* data = static_cast<const uint8_t*>(png.getData());
    out.insert(out.end(), data, data + size);
    return out;
}

} // namespace Resources
