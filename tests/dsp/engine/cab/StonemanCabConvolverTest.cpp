/*
 * Checks that the special cabinet's convolver reproduces its stored response, and that convolvers
 * with equal settings share one counted copy of it. The suite registers a pack with two deltas
 * before its first test. Each test then initialises convolvers, gives them a block size and a
 * rate, and releases them.
 */
#include "dsp/engine/cab/StonemanCabConvolver.h"

#include "dsp/blocks/pack/ResourcePack.h"
#include "tests/dsp/blocks/pack/TestPacks.h"

#include <gtest/gtest.h>

#include <vector>

using QN::ZRB::TK::StonemanCabConvolver;

namespace
{

class StonemanCabConvolverTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        auto x = testpacks::delta(64, 5, 0.5f);
        x[40] = -0.25f;
        const auto dir = testpacks::scratchDir("stoneman");
        QN::VNK::Pak::registerPackFile(testpacks::writeBytes(
            dir / "stoneman.pak",
            testpacks::packOf({{StonemanCabConvolver::resourceName, testpacks::monoWav(x)}})));
    }
};

TEST_F(StonemanCabConvolverTest, ConvolvesWithTheSpecialCabinetResponse)
{
    // Block size and rate may arrive in either order, and both orders must give the same output.
    for (bool blockSizeFirst : {true, false})
    {
        SCOPED_TRACE(blockSizeFirst);
        StonemanCabConvolver cab;
        cab.init();
        EXPECT_TRUE(cab.isReady());
        if (blockSizeFirst) cab.setMaxBlockSize(32);
        cab.setSampleRate(2048, 48000.0f);
        if (!blockSizeFirst) cab.setMaxBlockSize(32);
        cab.reset();
        std::vector<float> x(2048, 0.0f);
        x[0] = 1.0f;
        // The second delta, at sample 40, falls into the second block of 32, so the convolver has
        // to carry its state from one block to the next.
        for (int at = 0; at < 2048; at += 32)
            cab.process(x.data() + at, x.data() + at, 32);
        for (int i = 0; i < 2048; ++i)
            ASSERT_NEAR(x[std::size_t(i)], i == 5 ? 0.5f : i == 40 ? -0.25f : 0.0f, 1e-6f) << i;
        cab.release();
        EXPECT_FALSE(cab.isReady());
    }
}

TEST_F(StonemanCabConvolverTest, EnginesAtOneRateShareOneCopyAndReleaseReturnsIt)
{
    StonemanCabConvolver a, b, c;
    for (auto* cab : {&a, &b, &c})
    {
        cab->init();
        cab->setMaxBlockSize(64);
    }
    a.setSampleRate(2048, 48000.0f);
    b.setSampleRate(2048, 48000.0f);
    c.setSampleRate(512, 48000.0f);
    ASSERT_NE(a.handle(), nullptr);
    // The length counts as well as the rate: the engine with 512 samples gets its own copy.
    EXPECT_EQ(a.handle(), b.handle());
    EXPECT_NE(a.handle(), c.handle());
    EXPECT_EQ(a.handle()->refCount, 2);
    EXPECT_EQ(c.handle()->product->length, 512);
    // This pointer stays usable after the first release because the second engine still holds the
    // copy.
    const auto* shared = a.handle();
    a.release();
    EXPECT_EQ(a.handle(), nullptr);
    EXPECT_EQ(shared->refCount, 1);
    b.release();
    c.release();
    EXPECT_EQ(b.handle(), nullptr);
}

} // namespace
