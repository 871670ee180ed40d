/*
 * Checks what the core tells the model carousels: which description file and thumbnail size belong
 * to a section, which thumbnail name to show, and what a pick does to the rig. The fixture can
 * start a core whose screens build thumbnail names from the file and the model, so the suffixes
 * the core adds stand out. Sections outside the rig get empty answers.
 */
#include "tests/app/core/CoreFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Carousel files whose thumbnails are named after the file and the model; model 99 has no entry.
struct ThumbnailScreens final : Screens
{
    std::string modelNameForModelIndex(int, const std::string&) override { return {}; }
    std::string thumbnailNameForModelIndex(int model, const std::string& file) override
    {
        // The first three letters show which file was asked: model 79 with
        // "StompCarouselsDescriptions" gives "Sto79". An empty name means there is no entry.
        return model == 99 ? "" : file.substr(0, 3) + std::to_string(model);
    }
};

struct ScreenSupport : CoreTest
{
    AppManager& startWithThumbnails()
    {
        AppManager::Environment env = offlineEnvironment();
        env.screens = std::make_unique<ThumbnailScreens>();
        // The environment owns its parts through unique pointers, so it can only be moved into the
        // core.
        return start("vantorfull", std::move(env));
    }
};
} // namespace

TEST_F(ScreenSupport, EachSectionHasItsCarouselFileAndThumbnailSize)
{
    struct Case
    {
        unsigned section;
        const char* file;
        AppManager::Size size;
    };
    AppManager& app = start();
    // Section 8 is one past the last, and unsigned(-1) is a negative number seen as a huge one;
    // both must give an empty name and a zero size.
    for (const Case& c : {Case{0, "StompCarouselsDescriptions", {48, 68}},
                          {3, "StompCarouselsDescriptions", {48, 68}},
                          {4, "AmpCarouselsDescriptions", {162, 60}},
                          {5, "CabCarouselsDescriptions", {77, 80}},
                          {6, "PostFxCarouselsDescriptions", {48, 68}},
                          {7, "PostFxCarouselsDescriptions", {48, 68}},
                          {8, "", {0, 0}},
                          {unsigned(-1), "", {0, 0}}})
    {
        EXPECT_EQ(app.carouselConfigFileNameForSection(Section(c.section)), c.file) << c.section;
        EXPECT_EQ(app.carouselThumbnailSizeForSection(Section(c.section)), c.size) << c.section;
    }
}

TEST_F(ScreenSupport, ThumbnailsShowWhetherTheSectionsPedalRuns)
{
    AppManager& app = startWithThumbnails();
    app.selectModel(79, Section(0), false);
    app.selectModel(10, Section(6), false);
    app.takeInPendingModels();
    struct Case
    {
        int model;
        unsigned section;
        bool bypassed;
        const char* name;
    };
    // The suffix depends on the section's bypass and not on the model shown: model 3 gets "_On"
    // while 79 is the one loaded there. Amps take "_iPhone" whether bypassed or not, cabinets take
    // nothing, and an empty name stays empty instead of becoming a bare suffix.
    for (const Case& c : {Case{79, 0, false, "Sto79_On"},
                          {79, 0, true, "Sto79"},
                          {3, 0, false, "Sto3_On"},
                          {10, 6, false, "Pos10_On"},
                          {99, 0, false, ""},
                          {2, 4, false, "Amp2_iPhone"},
                          {2, 4, true, "Amp2_iPhone"},
                          {7, 5, false, "Cab7"},
                          {99, 5, false, ""},
                          {2, 8, false, ""}})
    {
        // Section 8 has no bypass to change, so only sections within the rig are switched.
        if (c.section < RigSection::count)
            app.apply(ParameterChange::bypass(Section(int(c.section)), c.bypassed));
        EXPECT_EQ(app.thumbnailNameForModel(c.model, Section(c.section)), c.name)
            << c.model << " " << c.section;
    }
}

TEST_F(ScreenSupport, APickedModelLoadsKeepingTheBypassAndAPickedCabinetIsTheCabinetsChoice)
{
    AppManager& app = start();
    app.selectModel(79, Section(2), false);
    app.takeInPendingModels();
    // The bypass is set on the old model before the pick, so finding it afterwards shows that it
    // was carried over.
    app.apply(ParameterChange::bypass(Section(2), true));
    app.carouselModelSelected(3, Section(2));
    // A cabinet pick ends up as a parameter value: model 3 is stored as 3.0 in parameter 0.
    app.carouselModelSelected(3, Section::cab);
    app.takeInPendingModels();
    EXPECT_EQ(app.section(Section(2)).model().index, 3);
    EXPECT_TRUE(app.section(Section(2)).isBypassed());
    EXPECT_FLOAT_EQ(app.section(Section::cab).value(ParamId(0)), 3.0f);
    // The cabinet's choice is what the section reports as its model.
    EXPECT_EQ(app.section(Section::cab).model().index, 3);
}

TEST(ScreenColours, TheAccentColoursAreFixed)
{
    // Channels run from 0 to 1, so 253 becomes about 0.992. The .0 matters: an integer division
    // would give 0.
    EXPECT_EQ(AppManager::preferredWidgetsColor(),
              (AppManager::Colour{253 / 255.0, 169 / 255.0, 41 / 255.0, 1.0}));
    EXPECT_EQ(AppManager::preferredPedalLinkColor(),
              (AppManager::Colour{235 / 255.0, 122 / 255.0, 46 / 255.0, 1.0}));
}
