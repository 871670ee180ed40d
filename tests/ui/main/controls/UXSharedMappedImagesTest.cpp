/*
 * Writes small film images under test names and checks how they are found again by those names,
 * through the shared images, keyed by sample, and through the matrix pool, keyed by film. Both are
 * reached through static accessors and keep what they have mapped, so each test uses names that no
 * other test here uses.
 */
#include "ui/main/controls/UXSharedMappedImages.h"

#include "tests/ui/main/controls/FilmImagesFixture.h"
#include "ui/main/controls/QNUEMappedMatrixPool.h"

namespace
{
// A knob film of three 40 x 40-point frames in one column, and its first frame as the sample.
class UXSharedMappedImagesTest : public FilmImagesFixture
{
protected:
    void writeKnob(const std::string& sample, const std::string& film) const
    {
        writeImage(sample, matrixFilm(40, 40, 2.0f));
        // A film 120 points high over 40-point frames gives the three images the tests count.
        writeImage(film, matrixFilm(40, 120, 2.0f));
    }
};
} // namespace

TEST_F(UXSharedMappedImagesTest, OneEntryPerSampleWhateverFilmALaterRequestNames)
{
    writeKnob("SharedSample", "SharedFilm");
    writeImage("OtherFilm", matrixFilm(40, 400, 2.0f));
    UXSharedMappedImages& shared = UXSharedMappedImages::sharedMappedImages();
    UXSharedMappedImagesEntry* entry = shared.mappedFromSample("SharedSample", "SharedFilm", false);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(shared.mappedFromSample("SharedSample", "OtherFilm", true), entry);
    EXPECT_EQ(entry->matrixName(), "SharedFilm");
    EXPECT_EQ(entry->sampleName(), "SharedSample");
    EXPECT_EQ(entry->imagesCount(), 3);
    EXPECT_EQ(entry->sampleSize(), juce::Point<float>(40.0f, 40.0f));
    EXPECT_TRUE(juce::File(QNUEMappedMatrix::pathInAppCaches("SharedSample.bin")).existsAsFile());
    const NamedImage frame = entry->getImageIndex(2);
    EXPECT_EQ(frame.scale, 2.0f);
    // At scale 2 a 40-point frame is 80 pixels high, so row 6 of frame 2 is row 166 of the film.
    EXPECT_EQ(frame.image.getPixelAt(5, 6), filmColourAt(5, 2 * 80 + 6));
}

TEST_F(UXSharedMappedImagesTest, AMissingKnobIsNotKeptAndMapsOnceItsImagesExist)
{
    UXSharedMappedImages& shared = UXSharedMappedImages::sharedMappedImages();
    // The failed request must leave nothing behind, or the same request below would still give
    // null.
    EXPECT_EQ(shared.mappedFromSample("LateSample", "LateFilm", false), nullptr);
    writeKnob("LateSample", "LateFilm");
    ASSERT_NE(shared.mappedFromSample("LateSample", "LateFilm", false), nullptr);
}

TEST_F(UXSharedMappedImagesTest, ThePoolKeepsOneMatrixPerFilm)
{
    writeKnob("PoolSample", "PoolFilm");
    QNUEMappedMatrixPool& pool = QNUEMappedMatrixPool::shared();
    EXPECT_EQ(pool.matrixNamed("MissingPoolFilm", {40.0f, 40.0f}, false), nullptr);
    const QNUEMappedMatrix* matrix = pool.matrixNamed("PoolFilm", {40.0f, 40.0f}, true);
    ASSERT_NE(matrix, nullptr);
    // Another size and flag still give the first matrix, whose count stays 3; frames of 20 points
    // would have made 6.
    EXPECT_EQ(pool.matrixNamed("PoolFilm", {20.0f, 20.0f}, false), matrix);
    EXPECT_EQ(matrix->imagesCount(), 3);
    EXPECT_TRUE(juce::File(QNUEMappedMatrix::pathInAppCaches("PoolFilm.bin")).existsAsFile());
}
