/*
 * Checks that GIFs from the encoder decode to the picture that was drawn, and that the page files
 * in the build's resource folder are complete. The first test encodes images in memory, reads them
 * back through the test GIF reader and compares pixels. The second opens files that the build must
 * have written beforehand, so it depends on that step and on nothing the first test does.
 */
#include "resources/web/GifWriter.h"
#include "resources/web/WebPageImages.h"

#include "tests/resources/web/GifReader.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace
{
juce::File built(const std::string& name)
{
    return juce::File(VANTOR_RESOURCE_FOLDER).getChildFile(name);
}

std::string builtText(const std::string& name)
{
    return built(name).loadFileAsString().toStdString();
}

// A file that cannot be read leaves the block empty and gives an empty vector, so the failure
// shows in the caller's checks and not here.
std::vector<uint8_t> builtBytes(const std::string& name)
{
    juce::MemoryBlock block;
    built(name).loadFileAsData(block);
    const auto* bytes = static_cast<const uint8_t*>(block.getData());
    return {bytes, bytes + block.getSize()};
}

// The first frame of a GIF as an image; invalid when it does not read.
juce::Image decoded(const std::vector<uint8_t>& bytes)
{
    const auto picture = readGif(bytes);
    if (!picture || picture->frames.empty()) return {};
    juce::Image image(juce::Image::ARGB, picture->width, picture->height, true);
    for (int y = 0; y < picture->height; ++y)
        for (int x = 0; x < picture->width; ++x)
        {
            // A frame holds one palette index per pixel, row by row, and the palette three bytes
            // per entry: index 2 starts at byte 6. Index 255 is read as transparent, which leaves
            // 0 to 254 for colours.
            const size_t index = picture->frames[0][size_t(y * picture->width + x)];
            const uint8_t* rgb = picture->palette.data() + index * 3;
            image.setPixelAt(
                x, y, index == 255 ? juce::Colours::transparentBlack : juce::Colour(rgb[0], rgb[1], rgb[2]));
        }
    return image;
}

// The mean difference of two images' colour channels, in steps of 255.
double meanDifference(const juce::Image& a, const juce::Image& b)
{
    // Walks a's size and reads b at the same places, so callers first assert that the sizes match.
    // Alpha does not count.
    double sum = 0.0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const juce::Colour p = a.getPixelAt(x, y);
            const juce::Colour q = b.getPixelAt(x, y);
            sum += std::abs(p.getRed() - q.getRed()) + std::abs(p.getGreen() - q.getGreen()) +
                   std::abs(p.getBlue() - q.getBlue());
        }
    return sum / (3.0 * a.getWidth() * a.getHeight());
}
} // namespace

TEST(WebPageGif, ReadsBackAsItWasDrawn)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    // Noise of 200 colours: every colour keeps its own palette entry and the code table fills many times.
    std::mt19937 random(7);
    std::vector<juce::Colour> colours;
    // Steps of 32 make all 200 colours distinct: i = 199 gives red 224, green 0, blue 96. They fit
    // the palette, so the test can demand every pixel back exactly.
    for (int i = 0; i < 200; ++i)
        colours.push_back(juce::Colour(uint8_t(i % 8 * 32), uint8_t(i / 8 % 8 * 32), uint8_t(i / 64 * 32)));
    juce::Image noise(juce::Image::ARGB, 211, 173, true);
    for (int y = 0; y < noise.getHeight(); ++y)
        for (int x = 0; x < noise.getWidth(); ++x)
            noise.setPixelAt(x, y, colours[random() % colours.size()]);
    const juce::Image back = decoded(Resources::gifBytes({noise}, 0));
    ASSERT_TRUE(back.isValid());
    ASSERT_EQ(back.getBounds(), noise.getBounds());
    int exact = 0;
    for (int y = 0; y < noise.getHeight(); ++y)
        for (int x = 0; x < noise.getWidth(); ++x)
            exact += back.getPixelAt(x, y) == noise.getPixelAt(x, y);
    EXPECT_EQ(exact, noise.getWidth() * noise.getHeight());

    // The banner's smooth edges cost a palette of 255 colours a few steps at most: nothing a reader sees.
    const juce::Image header = Resources::headerImage();
    const juce::Image headerBack = decoded(Resources::gifBytes({header}, 0));
    ASSERT_EQ(headerBack.getBounds(), header.getBounds());
    EXPECT_LT(meanDifference(header, headerBack), 3.0);
}

TEST(WebPageResources, TheBuildWritesAWholePage)
{
    const std::string head = builtText("indexHead.html");
    const std::string bottom = builtText("indexBottom.html");
    // rfind from position 0 can match only at the very start, so the doctype has to open the file.
    EXPECT_EQ(head.rfind("<!DOCTYPE html>", 0), 0u);
    for (const char* needed :
         {"function checkExt()", "function showDiv(id, hide)", "id=\"alertmessage2\"", "src=\"/header.gif\"",
          "src=\"/loader.gif\"", "href=\"/favicon.ico\"", "<body>"})
        EXPECT_NE(head.find(needed), std::string::npos) << needed;
    // The head leaves the body open and the bottom closes it, so content can go between the two.
    EXPECT_EQ(head.find("</body>"), std::string::npos);
    EXPECT_NE(bottom.find("</body>"), std::string::npos);
    EXPECT_EQ(bottom.substr(bottom.size() - 8), "</html>\n");

    const auto header = readGif(builtBytes("header.gif"));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->width, 480);
    EXPECT_EQ(header->height, 72);
    EXPECT_EQ(header->frames.size(), 1u);
    const std::vector<uint8_t> loaderBytes = builtBytes("loader.gif");
    const auto loader = readGif(loaderBytes);
    ASSERT_TRUE(loader);
    EXPECT_EQ(loader->width, 32);
    EXPECT_EQ(loader->frames.size(), 8u);
    EXPECT_NE(std::string(loaderBytes.begin(), loaderBytes.end()).find("NETSCAPE2.0"),
              std::string::npos); // it turns for ever
    // Eight equal frames would pass the count above and still show no movement.
    EXPECT_NE(loader->frames[0], loader->frames[1]);

    juce::MemoryBlock icon;
    ASSERT_TRUE(built("favicon.ico").loadFileAsData(icon));
    // An ICO file starts with a 6-byte header and a 16-byte entry per image, so with one image its
    // data begins at byte 22.
    ASSERT_GT(icon.getSize(), 22u);
    const auto* bytes = static_cast<const uint8_t*>(icon.getData());
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 8), (std::vector<uint8_t>{0, 0, 1, 0, 1, 0, 32, 32}));
    const juce::Image png = juce::ImageFileFormat::loadFrom(bytes + 22, icon.getSize() - 22);
    EXPECT_EQ(png.getBounds(), juce::Rectangle<int>(0, 0, 32, 32));
}
