/*
 * Drives the carousel from small description files and checks its rows, selections, covers and
 * footer. The fixture is itself the carousel's source and delegate: it says which model section 4
 * holds and which models are enabled, and records the choices reported back. A test opens a file,
 * which builds the rows, and then binds the carousel to the section, which selects the section's
 * model. Taps go through a synthetic pointer, so hit testing and the refusal of disabled models
 * are covered as well.
 */
#include "ui/main/carousel/VNCarousel.h"

#include "platform/base/Notifications.h"
#include "platform/base/ScopedObservers.h"
#include "tests/platform/TestFolder.h"
#include "tests/ui/kit/GuiTest.h"
#include "tests/ui/kit/SyntheticPointer.h"
#include "tests/ui/main/carousel/CarouselResources.h"
#include "ui/kit/ImageStore.h"
#include "ui/main/carousel/CarouselDescriptionScreens.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace
{
// Three rows by brand (model 2 in two of them), two by type; model 9 is in no row.
constexpr const char* gear = R"({
  "brandvisualization": [{"descriptions": [1, 2, 3], "logo": "LogoA"},
                         {"descriptions": [4, 2], "logo": "LogoB"},
                         {"descriptions": [5, 6, 7], "logo": ""}],
  "typevisualization": [{"descriptions": [7, 2], "logo": "LogoT"},
                        {"descriptions": [1, 3, 4, 5, 6], "logo": ""}],
  "models": [{"model": 1, "name": "One", "thumbnailName": "CoverOne"},
             {"model": 2, "name": "Two", "thumbnailName": "CoverTwo"},
             {"model": 3, "name": "Three", "thumbnailName": "CoverThree"},
             {"model": 4, "name": "Four", "thumbnailName": "CoverFour"},
             {"model": 5, "name": "Five", "thumbnailName": ""},
             {"model": 6, "name": "Six", "thumbnailName": "CoverSix"},
             {"model": 7, "name": "Seven", "thumbnailName": "CoverSeven"}]})";
// No entry for any model, so rows can be built from the grouping alone.
constexpr const char* typeOnly = R"({
  "typevisualization": [{"descriptions": [7, 2], "logo": "LogoT"}, {"descriptions": [1, 3], "logo": ""}],
  "models": []})";

using Rows = std::vector<std::vector<int>>;
// Row by row, the model numbers expected from the groupings of the Gear file, in file order.
const Rows byBrand{{1, 2, 3}, {4, 2}, {5, 6, 7}};
const Rows byType{{7, 2}, {1, 3, 4, 5, 6}};

// A carousel of section 4, whose model the test chooses; model 3 may not be chosen.
struct Carousel : TestFolder, VNCarouselSource, VNCarouselDelegate
{
    std::optional<CarouselResources> resources;
    VNCarousel carousel;
    int modelInSection = 1;
    std::set<int> disabled{3};
    std::vector<std::pair<int, int>> chosen;

    void SetUp() override
    {
        TestFolder::SetUp();
        // The files go into the test's own resource folder, so they must be written before a test
        // opens one by its name.
        resources.emplace(root / "resources", environment);
        resources->write("Gear", gear);
        resources->write("TypeOnly", typeOnly);
        carousel.source = this;
        carousel.delegate = this;
        // 402 is three rows of 124 and a footer of 30, so the Gear file's brand rows fit exactly
        // at the default height.
        carousel.setBounds(0, 0, 320, 402);
        carousel.setVisible(true);
    }

    // Any section but 4 has no model, so a carousel that asked for the wrong one would select
    // nothing.
    int modelIndexInSection(int section) override { return section == 4 ? modelInSection : -1; }
    bool isModelEnabled(int model, int) override { return disabled.count(model) == 0; }
    void carouselModelSelected(int model, int section) override { chosen.emplace_back(model, section); }

    // Reading the file and building the rows are two steps; the rows and covers the tests look at
    // exist after the second.
    void open(const std::string& file)
    {
        carousel.configureFromJson(file);
        carousel.rebuildViews();
    }
    // The middle of a cover of a row, in the carousel's frame.
    juce::Point<float> coverCentre(int row, int cover) const
    {
        const VNCoverFlowView& flow = carousel.flow(row);
        return carousel.getLocalPoint(&flow, flow.coverAt(cover)->imageFrame().getCentre());
    }
    // One entry a row, -1 where the row has no selected cover, so a single comparison shows that
    // no other row kept a selection.
    std::vector<int> selections() const
    {
        std::vector<int> selected;
        for (int row = 0; row < carousel.rowCount(); ++row)
            selected.push_back(carousel.flow(row).selectedCoverIndex());
        return selected;
    }
};
} // namespace

TEST_F(Carousel, ThreeRowsOfTheDefaultHeightTakeTheRowGeometry)
{
    open("Gear");
    EXPECT_EQ(carousel.modelsData(), byBrand);
    EXPECT_EQ(carousel.logosImageNames(), (std::vector<std::string>{"LogoA", "LogoB", ""}));
    EXPECT_EQ(carousel.contentSize(), juce::Rectangle<int>(0, 0, 320, 372));
    for (int row = 0; row < 3; ++row)
    {
        // Rows repeat every 124 points: the caption of row 2 starts at 94 + 248 = 342 and ends at
        // 362, within the content height of 372.
        EXPECT_EQ(carousel.caption(row).getBounds(), juce::Rectangle<int>(0, 94 + 124 * row, 320, 20)) << row;
        EXPECT_EQ(carousel.flow(row).getBounds(), juce::Rectangle<int>(0, 3 + 124 * row, 320, 100)) << row;
        EXPECT_EQ(carousel.logo(row).getBounds(), juce::Rectangle<int>(10, 94 + 124 * row, 90, 25)) << row;
    }
    EXPECT_TRUE(carousel.footer().isVisible());
    EXPECT_EQ(carousel.getContentHeight(), 372.0 + 30.0);
}

TEST_F(Carousel, AFileWithOnlyTheTypeGroupingHidesTheFooterAndShowsThoseRows)
{
    open("TypeOnly");
    // The mode stays at brand even though the rows come from the type grouping, so the mode alone
    // does not tell which grouping is shown.
    EXPECT_EQ(carousel.visualizationMode, VNCarousel::brandVisualization);
    EXPECT_EQ(carousel.modelsData(), (Rows{{7, 2}, {1, 3}}));
    EXPECT_FALSE(carousel.footer().isVisible());
    EXPECT_EQ(carousel.footer().getHeight(), 0);
    EXPECT_EQ(carousel.getContentHeight(), 2 * 124.0);
    // With a footer of no height the scroll view takes all 402 points, more than the 248 of its
    // two rows.
    EXPECT_EQ(carousel.scrollView().getHeight(), 402);
}

TEST_F(Carousel, PressingTypeRebuildsTheRowsByTypeAndReselectsTheModelWithoutAnimation)
{
    // Model 4 is cover 0 of the second brand row and cover 2 of the second type row, so the
    // expected cover changes with the grouping.
    modelInSection = 4;
    open("Gear");
    carousel.setupForSection(4, false);
    EXPECT_EQ(selections(), (std::vector<int>{-1, 0, -1}));

    // This reference is used again after the tap, so the footer's buttons have to outlive the
    // rebuild of the rows.
    const VNCarouselFooter::Button& type = *carousel.footer().buttons()[1];
    ASSERT_EQ(type.title(), "TYPE");
    SyntheticPointer(carousel).tap(carousel.getLocalPoint(&type, type.getLocalBounds().getCentre().toFloat()));
    EXPECT_EQ(carousel.visualizationMode, VNCarousel::typeVisualization);
    EXPECT_EQ(carousel.modelsData(), byType);
    EXPECT_EQ(selections(), (std::vector<int>{-1, 2}));
    // The row is already at cover 2 and at rest without any waiting, which is how the missing
    // animation is seen.
    EXPECT_EQ(carousel.flow(1).scrollPosition(), 2.0);
    EXPECT_FALSE(carousel.flow(1).isMoving());
    EXPECT_EQ(carousel.caption(1).getText(), "Four");
    EXPECT_TRUE(type.isSelected());
    EXPECT_FALSE(carousel.footer().buttons()[0]->isSelected());
    EXPECT_TRUE(chosen.empty()) << "showing the section's model chooses nothing";
}

TEST_F(Carousel, AModelInTwoGroupsIsSelectedInTheFirstAndOneInNoneNowhere)
{
    open("Gear");
    // x is the cover and y the row. Model 2 is cover 1 in both of the first two rows, and the
    // first row wins. For model 9 only x tells that it was not found, as y is 0 there too.
    EXPECT_EQ(carousel.thumbnailAndFlowIndexesForModel(2), juce::Point<int>(1, 0));
    EXPECT_EQ(carousel.thumbnailAndFlowIndexesForModel(9), juce::Point<int>(-1, 0));
    modelInSection = 2;
    carousel.setupForSection(4, false);
    EXPECT_EQ(selections(), (std::vector<int>{1, -1, -1}));
    EXPECT_EQ(carousel.caption(0).getText(), "Two");
    // Binding again to a model in no row must also clear the selection that model 2 left in the
    // first row.
    modelInSection = 9;
    carousel.setupForSection(4, false);
    EXPECT_EQ(selections(), (std::vector<int>{-1, -1, -1}));
}

TEST_F(Carousel, ATapOnADisabledCoverPostsTheNotificationAndChangesNoSelection)
{
    std::vector<std::pair<int64_t, int64_t>> posted;
    Platform::ScopedObservers observers;
    namespace names = Platform::Notifications::Carousel;
    observers.observe(names::disabledModelSelected, [&](const Platform::Notification& n) {
        posted.emplace_back(n.userInfo.get(names::slotIndex, -9), n.userInfo.get(names::modelIndex, -9));
    });
    open("Gear");
    carousel.setupForSection(4, false);
    // Puts a second selection, model 6, in another row, so that the refused tap can be seen to
    // leave both and the accepted one to clear it. Selecting a cover this way does not reach the
    // delegate: the list of choices is still empty below.
    carousel.flow(2).selectCoverIndex(1, false);
    SyntheticPointer finger(carousel);

    finger.tap(coverCentre(0, 2)); // model 3
    EXPECT_EQ(posted, (std::vector<std::pair<int64_t, int64_t>>{{4, 3}}));
    EXPECT_EQ(selections(), (std::vector<int>{0, -1, 1}));
    // This reads 0 although model 1 is shown as selected in the first row; the accepted tap
    // further down makes it 2.
    EXPECT_EQ(carousel.selectedModel, 0);
    EXPECT_TRUE(chosen.empty());

    finger.tap(coverCentre(0, 1)); // model 2
    EXPECT_EQ(chosen, (std::vector<std::pair<int, int>>{{2, 4}}));
    EXPECT_EQ(carousel.selectedModel, 2);
    EXPECT_EQ(selections(), (std::vector<int>{1, -1, -1}));
    // Still the one notification of the refused tap: an enabled model is reported to the delegate
    // instead.
    EXPECT_EQ(posted.size(), 1u);
}

TEST_F(Carousel, CoversShowTheirThumbnailAndWhetherTheyAreEnabledOnlyOnceBoundToASection)
{
    const juce::File images((root / "images").string());
    ASSERT_TRUE(images.createDirectory());
    juce::Image picture(juce::Image::ARGB, 8, 8, true);
    for (const char* name : {"CoverOne@2x.png", "CoverThree@2x.png"})
    {
        // The stream closes at the end of each pass, so the picture is complete on disk before the
        // image store reads it.
        juce::FileOutputStream out(images.getChildFile(name));
        ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(picture, out));
    }
    ImageStore::shared().setFolder(images);
    open("Gear");
    VNCoverView& one = *carousel.flow(0).coverAt(0);
    VNCoverView& three = *carousel.flow(0).coverAt(2);
    // Before the section is bound a cover has no picture, and even model 3, which the source
    // refuses, does not look disabled.
    EXPECT_FALSE(one.image().isValid());
    EXPECT_FALSE(three.isDisabled());
    carousel.setupForSection(4, false);
    // The store is shared by the whole process, so its folder is put back as soon as the covers
    // are bound. The checks after it rely on the covers holding the pictures they already have.
    ImageStore::shared().setFolder(juce::File(Platform::currentAppFolders().resources).getChildFile("Images"));
    EXPECT_TRUE(one.image().isValid());
    EXPECT_EQ(one.image().scale, 2.0f);
    EXPECT_FALSE(one.isDisabled());
    EXPECT_TRUE(three.isDisabled());
    EXPECT_EQ(carousel.caption(0).getText(), "One");
}

TEST_F(Carousel, NamesAndThumbnailsAreReadFromTheFileAtEachCall)
{
    CarouselDescriptionScreens screens;
    EXPECT_EQ(VNCarousel::modelNameForModelIndex(2, "Gear"), "Two");
    EXPECT_EQ(screens.thumbnailNameForModelIndex(2, "Gear"), "CoverTwo");
    EXPECT_EQ(VNCarousel::modelsArrayForConfigFileName("Gear").size(), 7u);
    // An unknown model and a missing file give an empty name. So does the third case, although its
    // path leads through the parent folder back to the real Gear file: a file is found by its
    // plain name only.
    for (const auto& [model, file] : {std::pair{9, "Gear"}, {2, "Missing"}, {2, "../resources/Gear"}, {2, ""}})
    {
        EXPECT_EQ(screens.modelNameForModelIndex(model, file), "") << model << " " << file;
        EXPECT_EQ(VNCarousel::thumbnailNameForModelIndex(model, file), "") << model << " " << file;
    }
    // Overwrites the file between two calls on the same object, so a name kept from the first
    // reading would show up as the old one.
    resources->write("Gear", R"({"models": [{"model": 2, "name": "Renamed", "thumbnailName": "New"}]})");
    EXPECT_EQ(screens.modelNameForModelIndex(2, "Gear"), "Renamed");
    EXPECT_EQ(VNCarousel::thumbnailNameForModelIndex(2, "Gear"), "New");
    open("Gear");
    EXPECT_EQ(carousel.rowCount(), 0) << "neither grouping: no rows";
}
