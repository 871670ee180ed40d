#include "resources/web/GifWriter.h"
#include "resources/web/WebPageImages.h"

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

juce::Image decoded(const std::vector<uint8_t>& bytes)
{
    juce::MemoryInputStream in(bytes.data(), bytes.size(), false);
    return juce::GIFImageFormat().decodeImage(in);
}

// The mean difference of two images' colour channels, in steps of 255.
double meanDifference(const juce::Image& a, const juce::Image& b)
{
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
    EXPECT_EQ(head.rfind("<!DOCTYPE html>", 0), 0u);
    for (const char* needed : {"function checkExt()", "function showDiv(id, hide)", "id=\"alertmessage2\"",
                               "src=\"/header.gif\"", "src=\"/loader.gif\"", "href=\"/favicon.ico\"", "<body>"})
        EXPECT_NE(head.find(needed), std::string::npos) << needed;
    EXPECT_EQ(head.find("</body>"), std::string::npos);
    EXPECT_NE(bottom.find("</body>"), std::string::npos);
    EXPECT_EQ(bottom.substr(bottom.size() - 8), "</html>\n");

    EXPECT_EQ(juce::ImageFileFormat::loadFrom(built("header.gif")).getBounds(), juce::Rectangle<int>(0, 0, 480, 72));
    const juce::Image loader = juce::ImageFileFormat::loadFrom(built("loader.gif"));
    EXPECT_EQ(loader.getBounds(), juce::Rectangle<int>(0, 0, 32, 32));
    juce::MemoryBlock loaderBytes;
    ASSERT_TRUE(built("loader.gif").loadFileAsData(loaderBytes));
    EXPECT_GE(loaderBytes.toString().indexOf("NETSCAPE2.0"), 0); // it turns for ever

    juce::MemoryBlock icon;
    ASSERT_TRUE(built("favicon.ico").loadFileAsData(icon));
    ASSERT_GT(icon.getSize(), 22u);
    const auto* bytes = static_cast<const uint8_t*>(icon.getData());
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 8), (std::vector<uint8_t>{0, 0, 1, 0, 1, 0, 32, 32}));
    const juce::Image png = juce::ImageFileFormat::loadFrom(bytes + 22, icon.getSize() - 22);
    EXPECT_EQ(png.getBounds(), juce::Rectangle<int>(0, 0, 32, 32));
}
