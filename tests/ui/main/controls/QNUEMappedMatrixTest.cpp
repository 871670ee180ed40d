/*
 * Checks the cache file that holds a film cut into frames and the images served from its memory
 * mapping. A matrix is set up from a name, a film, a frame size and an order of cells; it writes
 * the file when needed, maps it and hands out frames that point into the mapping. The tests read
 * the same file back byte by byte, or damage it in between, to see when it is rebuilt, refused or
 * left alone. The film gives every pixel a colour made from its position, so a frame cut from the
 * wrong cell shows.
 */
#include "ui/main/controls/QNUEMappedMatrix.h"

#include "platform/base/Diagnostics.h"
#include "tests/platform/TestFolder.h"
#include "tests/ui/main/controls/MatrixFilm.h"
#include "ui/kit/ImageTint.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{
// The reference case: a 480 x 640-point film at two pixels a point, cut into 80 x 80-point frames.
constexpr juce::Point<float> frameSize{80.0f, 80.0f};
// 640 / 80 = 8 rows and 480 / 80 = 6 columns make 48 frames, and 80 points at two pixels a point
// are 160 pixels a side.
constexpr int rows = 8, columns = 6, frameCount = 48, framePixels = 160;
// A frame is 160 x 160 pixels of 4 bytes, 102400 in all. The header before the frames is eight
// fields of 4 bytes, 32 in all.
constexpr size_t bytesPerFrame = 102400, fileBytes = 32 + 48 * bytesPerFrame;

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<std::uint8_t> fileBytesAt(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // The temporary stream closes at the end of this statement, so the bytes are in the file when
    // the function returns.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Reads four bytes with the lowest first, whatever the byte order of the machine. The caller makes
// sure that at + 3 is inside the file.
std::uint32_t fieldOf(const std::vector<std::uint8_t>& bytes, size_t at)
{
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16 |
           std::uint32_t{bytes[at + 3]} << 24;
}

// Tells a frame that uses the mapped bytes from one that was copied out of them. The matrix must
// be mapped, as its mapping is used without a check for null.
bool pointsIntoMapping(const NamedImage& frame, const QNUEMappedMatrix& matrix)
{
    const juce::Image::BitmapData pixels(frame.image, juce::Image::BitmapData::readOnly);
    const std::uint8_t* begin = matrix.mappedMatrix()->data();
    return pixels.data >= begin && pixels.data < begin + matrix.mappedMatrix()->length();
}

class QNUEMappedMatrixTest : public TestFolder
{
protected:
    std::string cachePath(const std::string& name) const
    {
        // The extension is added to the whole name, so a film called FiguresFilm.png is kept in
        // FiguresFilm.png.bin.
        return QNUEMappedMatrix::pathInAppCaches(name + ".bin");
    }

    NamedImage film = matrixFilm(480, 640, 2.0f);
};
} // namespace

TEST_F(QNUEMappedMatrixTest, TheFileHoldsTheHeaderFiguresOfTheFilm)
{
    QNUEMappedMatrix matrix;
    ASSERT_TRUE(matrix.setMappedFileFromMatrix("FiguresFilm.png", film, frameSize, true));
    const std::vector<std::uint8_t> bytes = fileBytesAt(cachePath("FiguresFilm.png"));
    ASSERT_EQ(bytes.size(), fileBytes);
    EXPECT_EQ(fieldOf(bytes, 0), 2u);
    EXPECT_EQ(fieldOf(bytes, 4), 80u);
    EXPECT_EQ(fieldOf(bytes, 8), 80u);
    EXPECT_EQ(fieldOf(bytes, 12), 48u);
    EXPECT_EQ(fieldOf(bytes, 16), bytesPerFrame);
    // The bytes of one row of a frame, 160 pixels x 4, not the film's height in points, which is
    // 640 too.
    EXPECT_EQ(fieldOf(bytes, 20), 640u);
    EXPECT_EQ(fieldOf(bytes, 24), static_cast<std::uint32_t>(juce::Image::ARGB));
    // The scale is stored as the bits of a float, so they are copied into one instead of being
    // converted as a number.
    const std::uint32_t scaleBits = fieldOf(bytes, 28);
    float scale = 0.0f;
    std::memcpy(&scale, &scaleBits, sizeof scale);
    EXPECT_EQ(scale, 2.0f);

    EXPECT_EQ(matrix.imagesCount(), frameCount);
    EXPECT_EQ(matrix.mappedImageBytes(), 102400);
    EXPECT_EQ(matrix.mappedBytesPerRow(), 640);
    EXPECT_EQ(matrix.scaleFactor(), 2.0f);
    EXPECT_EQ(matrix.sampleSize(), frameSize);
    EXPECT_EQ(matrix.matrixName(), "FiguresFilm.png");
    EXPECT_EQ(matrix.mappedMatrix()->length(), fileBytes);
}

TEST_F(QNUEMappedMatrixTest, EachFrameIsItsCellOfTheFilmReadFromTheMapping)
{
    struct Order
    {
        bool verticalFirst;
        int rowOfFrame9, columnOfFrame9;
    };
    // Frame 9 tells the orders apart. Down the columns it is row 9 % 8 = 1 and column 9 / 8 = 1;
    // along the rows it is row 9 / 6 = 1 and column 9 % 6 = 3.
    for (const Order order : {Order{true, 1, 1}, Order{false, 1, 3}})
    {
        SCOPED_TRACE(order.verticalFirst ? "vertical first" : "along rows");
        // A name for each order keeps the second pass from meeting the file of the first.
        const std::string name = order.verticalFirst ? "VerticalFilm" : "RowsFilm";
        QNUEMappedMatrix matrix;
        ASSERT_TRUE(matrix.setMappedFileFromMatrix(name, film, frameSize, order.verticalFirst));
        for (int index = 0; index < frameCount; ++index)
        {
            const int row = order.verticalFirst ? index % rows : index / columns;
            const int column = order.verticalFirst ? index / rows : index % columns;
            if (index == 9)
            {
                EXPECT_EQ(std::pair(row, column), std::pair(order.rowOfFrame9, order.columnOfFrame9));
            }
            const NamedImage frame = matrix.getImageAtIndex(index);
            ASSERT_EQ(frame.image.getWidth(), framePixels);
            ASSERT_EQ(frame.image.getHeight(), framePixels);
            ASSERT_EQ(frame.scale, 2.0f);
            ASSERT_TRUE(pointsIntoMapping(frame, matrix));
            const juce::Image::BitmapData pixels(frame.image, juce::Image::BitmapData::readOnly);
            // Wrong pixels are counted and reported once a frame, as a frame has 25600 of them to
            // compare.
            int wrong = 0;
            for (int y = 0; y < framePixels; ++y)
                for (int x = 0; x < framePixels; ++x)
                    wrong += pixels.getPixelColour(x, y) !=
                             filmColourAt(column * framePixels + x, row * framePixels + y);
            ASSERT_EQ(wrong, 0) << "frame " << index;
        }
        EXPECT_FALSE(matrix.getImageAtIndex(frameCount).isValid());
    }
}

TEST_F(QNUEMappedMatrixTest, AFileOfAnotherVersionIsRebuiltFromTheFilmAndRefusedWithoutIt)
{
    // The temporary matrix is gone after this statement; only its file is left for the steps
    // below.
    ASSERT_TRUE(QNUEMappedMatrix().setMappedFileFromMatrix("OldFilm", film, frameSize, false));
    std::vector<std::uint8_t> bytes = fileBytesAt(cachePath("OldFilm"));
    // The version is the first field, lowest byte first, so this turns version 2 into 1 and leaves
    // the figures and frames as they were.
    bytes[0] = 1;
    writeBytes(cachePath("OldFilm"), bytes);

    QNUEMappedMatrix withoutFilm;
    EXPECT_FALSE(withoutFilm.setMappedFileFromMatrix("OldFilm", {}, frameSize, false));
    EXPECT_EQ(withoutFilm.mappedMatrix(), nullptr);
    EXPECT_EQ(withoutFilm.imagesCount(), 0);

    QNUEMappedMatrix withFilm;
    ASSERT_TRUE(withFilm.setMappedFileFromMatrix("OldFilm", film, frameSize, false));
    EXPECT_EQ(fieldOf(fileBytesAt(cachePath("OldFilm")), 0), 2u);
    EXPECT_EQ(withFilm.imagesCount(), frameCount);
}

TEST_F(QNUEMappedMatrixTest, AMatrixOfAFilmRedrawnSinceIsRebuiltFromTheNewFilm)
{
    ASSERT_TRUE(QNUEMappedMatrix().setMappedFileFromMatrix("RedrawnFilm", film, frameSize, false));
    // A JUCE image shares its pixels when it is copied, so without createCopy the change below
    // would reach the fixture's film too.
    NamedImage redrawn{film.image.createCopy(), film.scale};
    // Size, scale and frame count stay the same, so only the pixels can tell that the cached file
    // is out of date.
    redrawn.image.setPixelAt(3, 5, juce::Colours::magenta);

    QNUEMappedMatrix matrix;
    ASSERT_TRUE(matrix.setMappedFileFromMatrix("RedrawnFilm", redrawn, frameSize, false));
    EXPECT_EQ(matrix.getImageAtIndex(0).image.getPixelAt(3, 5), juce::Colours::magenta);
}

TEST_F(QNUEMappedMatrixTest, AnEmptyOrMissingFileDoesNotMap)
{
    // No matrix has been written in this test, so the folder may not exist yet. The file's
    // presence is then asserted, so that the null result comes from its being empty.
    std::filesystem::create_directories(std::filesystem::path(cachePath("EmptyFilm")).parent_path());
    writeBytes(cachePath("EmptyFilm"), {});
    ASSERT_TRUE(std::filesystem::exists(cachePath("EmptyFilm")));
    EXPECT_EQ(QNUEMemoryMappedFile::mappedFileWithPath(cachePath("EmptyFilm")), nullptr);
    EXPECT_EQ(QNUEMemoryMappedFile::mappedFileWithPath(cachePath("NoFilm")), nullptr);
    EXPECT_FALSE(QNUEMappedMatrix().setMappedFileFromMatrix("EmptyFilm", {}, frameSize, false));
    EXPECT_FALSE(QNUEMappedMatrix().setMappedFileFromMatrix("NoFilm", {}, frameSize, false));
}

TEST_F(QNUEMappedMatrixTest, AnUnwritableCachesFolderIsReportedAndMapsNothing)
{
    // The caches folder's place is taken by a file, so nothing can be written inside it.
    std::filesystem::create_directories(root / "home");
    writeBytes((root / "home" / "cache").string(), {1});
    // Diagnostics and the capture of stderr are both ended before the first expectation, so a
    // failure cannot leave them on for later tests.
    Platform::setDiagnosticsEnabled(true);
    ::testing::internal::CaptureStderr();
    QNUEMappedMatrix matrix;
    const bool mapped = matrix.setMappedFileFromMatrix("BlockedFilm", film, frameSize, false);
    const std::string logged = ::testing::internal::GetCapturedStderr();
    Platform::setDiagnosticsEnabled(false);
    EXPECT_FALSE(mapped);
    EXPECT_EQ(matrix.mappedMatrix(), nullptr);
    EXPECT_NE(logged.find("Error creating the mapped matrix file at " + cachePath("BlockedFilm")),
              std::string::npos)
        << logged;
}

TEST_F(QNUEMappedMatrixTest, AFrameDrawnIntoOrTintedLeavesTheFileAndOutlivesTheMatrix)
{
    NamedImage frame;
    {
        QNUEMappedMatrix matrix;
        ASSERT_TRUE(matrix.setMappedFileFromMatrix("TintedFilm", film, frameSize, false));
        // Along the rows frame 7 is row 7 / 6 = 1 and column 7 % 6 = 1, so its pixel (3, 5) is the
        // film's pixel (163, 165), read below once the matrix is gone.
        frame = matrix.getImageAtIndex(7);
        EXPECT_NE(filledImage(frame, juce::Colours::red).image.getPixelAt(0, 0),
                  frame.image.getPixelAt(0, 0));
    }
    const std::vector<std::uint8_t> before = fileBytesAt(cachePath("TintedFilm"));
    EXPECT_EQ(frame.image.getPixelAt(3, 5), filmColourAt(1 * framePixels + 3, 1 * framePixels + 5));
    // The fill has to show in the frame but not in the file, so writes to the mapped pixels must
    // stay private to the process.
    juce::Graphics(frame.image).fillAll(juce::Colours::black);
    EXPECT_EQ(frame.image.getPixelAt(3, 5), juce::Colours::black);
    EXPECT_EQ(fileBytesAt(cachePath("TintedFilm")), before);
}
