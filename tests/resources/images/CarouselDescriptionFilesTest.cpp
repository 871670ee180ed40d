#include "tests/resources/images/BuiltImages.h"

#include "app/core/ModelFaces.h"
#include "dsp/engine/ModelFactories.h"
#include "dsp/engine/cab/CabIRRows.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace
{
// A carousel's description file and what it must hold: one cover per model index below `count`, named as
// the catalogue names it (when the catalogue has names), the thumbnails' size in points and the suffix of
// their second image.
struct CarouselCase
{
    std::string file;
    int count;
    std::function<std::string(int)> catalogueName;
    ScreenSize thumbnail;
    std::string variant;
};

std::vector<CarouselCase> carousels()
{
    const auto effectName = [](int index) { return std::string(Models::effectModelEntry(index).typeName); };
    const auto ampName = [](int index) { return std::string(Models::ampModelEntry(index).typeName); };
    return {
        {"StompCarouselsDescriptions", Models::effectModelCount, effectName,
         ModelFaces::carouselOf(Section::stomp0).thumbnail, "_On"},
        {"PostFxCarouselsDescriptions", Models::effectModelCount, effectName,
         ModelFaces::carouselOf(Section::post1).thumbnail, "_On"},
        {"AmpCarouselsDescriptions", Models::ampModelCount, ampName,
         ModelFaces::carouselOf(Section::amp).thumbnail, "_iPhone"},
        {"CabCarouselsDescriptions", QN::ZRB::TK::cabinetRowCount, nullptr,
         ModelFaces::carouselOf(Section::cab).thumbnail, ""},
        {"MicCarouselsDescriptions", int(ModelFaces::microphones().codes.size()), nullptr, {68, 80}, ""},
    };
}

juce::var parsedFile(const std::string& file)
{
    return juce::JSON::parse(builtResource(file + ".json"));
}

void expectImage(const std::string& name, ScreenSize points)
{
    const juce::Image image = builtImage(name);
    ASSERT_TRUE(image.isValid()) << name;
    EXPECT_EQ(image.getWidth(), int(points.width) * 2) << name;
    EXPECT_EQ(image.getHeight(), int(points.height) * 2) << name;
}

// The mean brightness, transparent pixels counting as black.
double meanBrightness(const juce::Image& image)
{
    double sum = 0.0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            sum += image.getPixelAt(x, y).getPerceivedBrightness() * image.getPixelAt(x, y).getFloatAlpha();
    return sum / (image.getWidth() * image.getHeight());
}
} // namespace

// Every model of a carousel has one entry and a cover in each grouping the file has, and nothing else
// has; every group has its covers and a logo.
TEST(CarouselDescriptionFiles, EveryModelHasOneEntryAndACoverInEveryGrouping)
{
    for (const CarouselCase& carousel : carousels())
    {
        SCOPED_TRACE(carousel.file);
        const juce::var file = parsedFile(carousel.file);
        ASSERT_TRUE(file.isObject());
        std::map<int, int> entries;
        for (const juce::var& entry : *file["models"].getArray())
        {
            const int model = entry["model"];
            ++entries[model];
            EXPECT_FALSE(entry["thumbnailName"].toString().isEmpty()) << model;
            if (carousel.catalogueName)
                EXPECT_EQ(entry["name"].toString().toStdString(), carousel.catalogueName(model));
            else
                EXPECT_FALSE(entry["name"].toString().isEmpty()) << model;
        }
        ASSERT_EQ(int(entries.size()), carousel.count);
        for (const auto& [model, count] : entries)
        {
            EXPECT_TRUE(model >= 0 && model < carousel.count) << model;
            EXPECT_EQ(count, 1) << model;
        }
        int groupings = 0;
        for (const char* grouping : {"brandvisualization", "typevisualization"})
        {
            if (!file.hasProperty(grouping)) continue;
            ++groupings;
            std::set<int> covered;
            for (const juce::var& group : *file[grouping].getArray())
            {
                ASSERT_TRUE(group.hasProperty("logo") && group["descriptions"].isArray()) << grouping;
                EXPECT_FALSE(group["descriptions"].getArray()->isEmpty()) << group["logo"].toString();
                for (const juce::var& model : *group["descriptions"].getArray())
                {
                    EXPECT_TRUE(entries.contains(int(model))) << grouping << " " << int(model);
                    covered.insert(int(model));
                }
            }
            EXPECT_EQ(int(covered.size()), carousel.count) << grouping;
        }
        EXPECT_GE(groupings, 1);
    }
}

// The background, each logo and each thumbnail (and its lit or phone image) the files name is an image
// of the right size.
TEST(CarouselDescriptionFiles, EveryImageTheFilesNameIsBuilt)
{
    expectImage("CarouselBackground", {320, 124});
    for (const CarouselCase& carousel : carousels())
    {
        SCOPED_TRACE(carousel.file);
        const juce::var file = parsedFile(carousel.file);
        for (const char* grouping : {"brandvisualization", "typevisualization"})
            if (file.hasProperty(grouping))
                for (const juce::var& group : *file[grouping].getArray())
                    expectImage(group["logo"].toString().toStdString(), {90, 25});
        for (const juce::var& entry : *file["models"].getArray())
        {
            const std::string thumbnail = entry["thumbnailName"].toString().toStdString();
            expectImage(thumbnail, carousel.thumbnail);
            if (!carousel.variant.empty()) expectImage(thumbnail + carousel.variant, carousel.thumbnail);
        }
    }
}

// A running pedal's thumbnail shows its lamp lit: brighter than the bypassed one, for every effect.
TEST(CarouselDescriptionFiles, EveryLitPedalThumbnailIsBrighterThanItsBypassedOne)
{
    const juce::var file = parsedFile("StompCarouselsDescriptions");
    ASSERT_TRUE(file.isObject());
    for (const juce::var& entry : *file["models"].getArray())
    {
        const std::string thumbnail = entry["thumbnailName"].toString().toStdString();
        const juce::Image bypassed = builtImage(thumbnail), lit = builtImage(thumbnail + "_On");
        ASSERT_TRUE(bypassed.isValid() && lit.isValid()) << thumbnail;
        EXPECT_GT(meanBrightness(lit), meanBrightness(bypassed)) << thumbnail;
    }
}
