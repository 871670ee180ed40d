/*
 * Checks how a microphone stand turns a value from 0 to 1 into one frame of a film, and how that
 * frame, the distance and the mirroring place its pictures. The fixture gives a phone stand one
 * capsule point per frame, so a value picks a frame, the frame picks a capsule, and a height can
 * be led back to a frame and its value. The pictures come from the shared image store, whose
 * folder and idiom are set before each test.
 */
#include "ui/amps/cabinet/MicStand.h"

#include "platform/services/AppFolders.h"
#include "tests/ui/kit/GuiTest.h"
#include "ui/kit/ImageStore.h"

#include <gtest/gtest.h>

namespace
{
constexpr int frames = MicStand::defaultFrames;

// A phone stand over the built films, 287 x 220 points, capsules stepping up 2 points a frame from 200.
class MicStandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ImageStore::shared().setFolder(juce::File(Platform::currentAppFolders().resources).getChildFile("Images"));
        ImageStore::shared().setIdiom(Idiom::phone);
        stand.setSize(287, 220);
        stand.onValueChanged = [this] { ++events; };
        std::vector<juce::Point<double>> points;
        for (int f = 0; f < frames; ++f) points.push_back({30.0 + f, 200.0 - 2.0 * f});
        stand.setupCapsuleData(points);
    }
    // The store is shared by the whole executable, so the phone idiom must not leak into tests
    // that run later.
    void TearDown() override { ImageStore::shared().setIdiom(Idiom::tablet); }

    MicStand stand{Idiom::phone};
    // Each test gets a new fixture, so the count starts at 0; loading the capsule points in SetUp
    // does not add to it.
    int events = 0;
};

TEST_F(MicStandTest, EverySetClampsAndTells)
{
    struct Case
    {
        float set, stored;
        int frame;
    };
    // The frame is the value times 55, rounded down and held at the last: 0.5 gives 27.5, so 27,
    // and 1.0 gives 55, so 54. The repeated 0.5 is the set that changes nothing.
    const Case cases[] = {{-0.5f, 0.0f, 0}, {7.0f, 1.0f, frames - 1}, {1.0f, 1.0f, frames - 1},
                          {54.0f / 55.0f, 54.0f / 55.0f, 54}, {0.5f, 0.5f, 27}, {0.5f, 0.5f, 27}};
    int told = 0;
    for (const auto& c : cases)
    {
        stand.setValue(c.set);
        EXPECT_EQ(stand.value(), c.stored) << c.set;
        EXPECT_EQ(stand.frameOnShow(), c.frame) << c.set;
        EXPECT_EQ(events, ++told) << "a set that changes nothing tells too";
    }
    stand.setValue(1.0f);
    EXPECT_EQ(stand.currentCapsuleXPosition(), 30.0 + 54);
}

TEST_F(MicStandTest, TheNearestCapsuleFrameByHeight)
{
    struct Case
    {
        double y;
        int frame;
    };
    // Frame f lies at 200 - 2f. Height 151 is as far from frame 24 (152) as from 25 (150), and the
    // earlier one wins; 92.4 is nearer to frame 54 (92) than to 53 (94).
    const Case cases[] = {{500.0, 0}, {200.0, 0}, {151.0, 24}, {150.0, 25}, {-40.0, 54}, {92.4, 54}};
    for (const auto& c : cases) EXPECT_EQ(stand.nearestCapsuleFrameForPoint({0.0, c.y}), c.frame) << c.y;
    stand.setValueByNearestPoint({0.0, 0.0});
    // The value stored is the frame over the frame count, so the last frame gives 54/55 and not 1.
    EXPECT_FLOAT_EQ(stand.value(), 54.0f / 55.0f);
    EXPECT_EQ(stand.frameOnShow(), 54);
    EXPECT_EQ(stand.currentCapsuleYPosition(), 200.0 - 2.0 * 54);
}

// Heights that fall and rise again: the walk stops at the first frame after which they stop nearing the point.
TEST_F(MicStandTest, TheWalkStopsAtTheFirstLocalNearest)
{
    // From height 50 the distances are 50, 30, 40, 10 and 0: the rise from 30 to 40 ends the walk
    // at frame 1, although frame 4 matches exactly.
    stand.setupCapsuleData({{0, 100}, {0, 80}, {0, 90}, {0, 60}, {0, 50}});
    EXPECT_EQ(stand.nearestCapsuleFrameForPoint({0, 50}), 1);
    stand.setupCapsuleData({});
    EXPECT_EQ(stand.nearestCapsuleFrameForPoint({0, 50}), 0);
    EXPECT_EQ(stand.currentCapsuleXPosition(), 0.0);
}

TEST_F(MicStandTest, TheDistanceScalesAndLowersThePictures)
{
    stand.setDistance(stand.minDistance());
    const float least = 220.0f * stand.minDistance();
    EXPECT_NEAR(stand.micImageView().getHeight(), least, 1.0);
    EXPECT_NEAR(stand.micImageView().getY(), (220.0f - least) / 2.0f, 1.0) << "centred only";
    stand.setDistance(1.0f);
    // At full distance the pictures keep their full height of 220 and sit 20 points lower. The
    // microphone takes 60 points of the width and the stand the other 227.
    EXPECT_EQ(stand.micImageView().getBounds(), juce::Rectangle<int>(0, 20, 60, 220));
    EXPECT_EQ(stand.standImageView().getBounds(), juce::Rectangle<int>(60, 20, 227, 220));
}

TEST_F(MicStandTest, MirroringPutsTheMicrophoneRightAndFlipsThePictures)
{
    stand.setValue(0.5f);
    // A juce::Image shares its pixels when assigned, so a real copy keeps the plain picture apart
    // from later changes.
    const juce::Image plain = stand.micImageView().getImage().createCopy();
    stand.setPointsToRight(true);
    EXPECT_EQ(stand.standImageView().getBounds().getX(), 0);
    EXPECT_EQ(stand.micImageView().getBounds().getX(), 227);
    const juce::Image& mirrored = stand.micImageView().getImage();
    ASSERT_TRUE(mirrored.isValid());
    const int w = plain.getWidth();
    for (int y = 0; y < plain.getHeight(); y += 7)
        for (int x = 0; x < w; x += 3)
            ASSERT_EQ(mirrored.getPixelAt(w - 1 - x, y), plain.getPixelAt(x, y)) << x << "," << y;
    EXPECT_EQ(stand.frameOnShow(), 27) << "frames are never mirrored";
}

// A press whose 40-point square holds no visible pixel of the picture under it goes to the views behind.
TEST_F(MicStandTest, PressesOnTransparentPartsFallThrough)
{
    stand.setValue(0.0f);
    EXPECT_FALSE(stand.hitTest(5, 5)) << "empty corner above the microphone";
    EXPECT_FALSE(stand.hitTest(280, 5)) << "empty corner of the stand's picture";
    const auto& mic = stand.micImageView().getBounds();
    EXPECT_TRUE(stand.hitTest(mic.getX() + 13, mic.getY() + 198)) << "the microphone at frame 0's capsule";
    EXPECT_TRUE(stand.pointContainsMic({10.0f, 100.0f}));
    EXPECT_FALSE(stand.pointContainsMic({100.0f, 100.0f}));
}

TEST_F(MicStandTest, FramesAreNamedWithFourDigitsAndTheTabletSuffix)
{
    EXPECT_EQ(stand.frameName("U87", 7), "U87_0007");
    EXPECT_EQ(MicStand(Idiom::tablet).frameName("VerticalStand", 54), "VerticalStand_0054_iPad");
}
} // namespace
