#include "dsp/amps/framework/TrimmedBlocks.h"

#include <gtest/gtest.h>

#include <vector>

using QN::ZRB::FX::VN3::runInTrimmedBlocks;

// Pieces of at most the block size, each scaled by the trim; a kernel without a block size (or not ready)
// writes silence and runs nothing (without a block size the loop never ended).
TEST(TrimmedBlocks, RunsInPiecesOrWritesSilenceWhenItCannotRun)
{
    const std::vector<float> in(10, 1.0f);
    std::vector<float> out(10, 7.0f);
    std::vector<int> pieces;
    runInTrimmedBlocks(in.data(), out.data(), 10, 4, 0.5f,
                       [&](float*, int count) { pieces.push_back(count); });
    EXPECT_EQ(pieces, (std::vector<int>{4, 4, 2}));
    EXPECT_EQ(out, std::vector<float>(10, 0.5f));

    for (const auto& [block, ready] : {std::pair{0, true}, {4, false}})
    {
        std::fill(out.begin(), out.end(), 7.0f);
        pieces.clear();
        runInTrimmedBlocks(
            in.data(), out.data(), 10, block, 0.5f, [&](float*, int count) { pieces.push_back(count); },
            ready);
        EXPECT_TRUE(pieces.empty());
        EXPECT_EQ(out, std::vector<float>(10, 0.0f));
    }
}
