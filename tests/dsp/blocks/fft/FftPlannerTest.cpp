/*
 * Checks that FFT plans are kept per size, that they follow a readable wisdom file, and that a bad
 * file neither stops planning nor gets changed. The fixture only names a file inside a temporary
 * folder; the tests create the folders and contents they need. In them useWisdomFile comes before
 * the first plan of a size, because plans last for the whole process and a later file could not
 * alter one already made.
 */
#include "dsp/blocks/fft/FftPlanner.h"

#include "dsp/blocks/fft/RealFFT.h"
#include "tests/dsp/blocks/audiofile/AudioFileTestSupport.h"
#include "tests/dsp/blocks/convolution/ReferenceConvolution.h"
#include "tests/platform/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fftw3.h>
#include <numeric>

using QN::ZRB::TK::AlignedBuffer;
using QN::ZRB::TK::FftPlanner;
using QN::ZRB::TK::RealFFT;

namespace
{

// Each test plans sizes no other test in the process plans, so that the wisdom it reads decides.
class FftPlannerWisdom : public LAFTest::TempFolder
{
protected:
    void SetUp() override
    {
        LAFTest::TempFolder::SetUp();
        file = dir / "cache" / "vantor" / "fft-wisdom";
    }

    // The folder's entries other than the wisdom file.
    std::vector<std::string> strayFiles() const
    {
        // The parent folder has to exist, since directory_iterator throws otherwise.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
            if (entry.path() != file) names.push_back(entry.path().filename().string());
        return names;
    }

    std::filesystem::path file;
};

// Returns the n packed floats without the two spare ones behind them: DC in slot 0, Nyquist in
// slot 1, then real and imaginary parts in turn.
std::vector<float> forwardOf(RealFFT& fft, const std::vector<float>& x)
{
    AlignedBuffer buffer(fft.getSize() + 2);
    std::copy(x.begin(), x.end(), buffer.data());
    fft.forward(buffer.data());
    return {buffer.data(), buffer.data() + fft.getSize()};
}

TEST(FftPlanner, PlansEachSizeOncePerProcess)
{
    const FftPlanner::Plans first = FftPlanner::plansFor(48);
    const FftPlanner::Plans again = FftPlanner::plansFor(48);
    ASSERT_NE(first.forward, nullptr);
    ASSERT_NE(first.inverse, nullptr);
    EXPECT_EQ(first.forward, again.forward);
    EXPECT_EQ(first.inverse, again.inverse);
    EXPECT_NE(FftPlanner::plansFor(80).forward, first.forward);
}

// Wisdom measured by earlier runs, which timed the algorithms, keeps its plans: a home renders as it did.
TEST_F(FftPlannerWisdom, PlansMeasuredByEarlierRunsAreUsedAsTheyAre)
{
    constexpr int n = 2560;
    AlignedBuffer signal(n + 2);
    AlignedBuffer spectrum(n + 2);
    auto* bins = reinterpret_cast<fftwf_complex*>(spectrum.data());
    fftwf_set_timelimit(FFTW_NO_TIMELIMIT);
    fftwf_plan measured = fftwf_plan_dft_r2c_1d(n, signal.data(), bins, FFTW_MEASURE);
    // Planned only for the wisdom it leaves behind, so that the exported file covers the inverse
    // direction too.
    fftwf_destroy_plan(fftwf_plan_dft_c2r_1d(n, bins, signal.data(), FFTW_MEASURE));
    std::filesystem::create_directories(file.parent_path());
    ASSERT_EQ(fftwf_export_wisdom_to_filename(file.c_str()), 1);
    char* measuredAlgorithm = fftwf_sprint_plan(measured);
    const auto x = ConvolutionTesting::noise(n, 7);
    // The signal is filled only after planning, because FFTW_MEASURE overwrites the arrays it
    // plans on.
    std::copy(x.begin(), x.end(), signal.data());
    fftwf_execute(measured);
    fftwf_destroy_plan(measured);

    // Drops the wisdom that measuring left in memory, so that the choice of algorithm below has to
    // come from the file.
    fftwf_forget_wisdom();
    FftPlanner::useWisdomFile(file);
    char* plannedAlgorithm = fftwf_sprint_plan(FftPlanner::plansFor(n).forward);
    EXPECT_STREQ(plannedAlgorithm, measuredAlgorithm);
    std::free(plannedAlgorithm);
    std::free(measuredAlgorithm);
    RealFFT fft(n);
    const auto planned = forwardOf(fft, x);
    // The same algorithm on the same input must match to the last bit. FFTW stores the Nyquist bin
    // last, at float 2 · 1280 = 2560 = n, while the packed layout has it in slot 1.
    EXPECT_EQ(planned[0], spectrum[0]);
    EXPECT_EQ(planned[1], spectrum[n]);
    for (int i = 2; i < n; ++i)
        ASSERT_EQ(planned[size_t(i)], spectrum[i]) << i;
}

TEST_F(FftPlannerWisdom, DamagedOrUnreadableFilesAreIgnoredAndLeftAsTheyAre)
{
    std::filesystem::create_directories(file.parent_path());
    const std::vector<uint8_t> damagedBytes{'(', 'f', 'f', 't', 'w', 0xff, 0x00, '(', '('};
    LAFTest::writeBytes(file.string(), damagedBytes);
    FftPlanner::useWisdomFile(file);
    // The sizes 3072, 6144 and 7680 in this test differ, so each one needs a new plan under the
    // path set just before it.
    RealFFT damaged(2 * 1536);
    const auto x = ConvolutionTesting::noise(2 * 1536, 5);
    EXPECT_NEAR(forwardOf(damaged, x)[0], std::accumulate(x.begin(), x.end(), 0.0f), 1e-3f) << "the DC bin";
    EXPECT_EQ(LAFTest::readBytes(file.string()), damagedBytes);
    EXPECT_TRUE(strayFiles().empty());

    // A folder where the file should be, and no file at all: planning still works.
    std::filesystem::remove(file);
    std::filesystem::create_directories(file);
    FftPlanner::useWisdomFile(file);
    EXPECT_NE(FftPlanner::plansFor(4 * 1536).forward, nullptr);
    EXPECT_TRUE(std::filesystem::is_directory(file));
    FftPlanner::useWisdomFile(dir / "missing");
    EXPECT_NE(FftPlanner::plansFor(5 * 1536).forward, nullptr);
    EXPECT_TRUE(strayFiles().empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST(FftPlanner, TheUserCacheFileIsInTheCachesFolderVantorHomeMoves)
{
    ScopedEnvironment environment;
    environment.set("XDG_CACHE_HOME", "/c");
    environment.set("VANTOR_HOME", nullptr);
    EXPECT_EQ(FftPlanner::userCacheFile(), "/c/vantor/fft-wisdom");
    // XDG_CACHE_HOME is still /c here, so this also shows that VANTOR_HOME takes precedence.
    environment.set("VANTOR_HOME", "/v");
    EXPECT_EQ(FftPlanner::userCacheFile(), "/v/cache/fft-wisdom");
}

} // namespace
