#pragma once

#include <gtest/gtest.h>

// Oversampling on the '57 kernels: the preamp at 4x up to 48 kHz and 2x up to 96 kHz, the power half at
// 2x up to 96 kHz; above that both keep their codes (the preamp's as the kernel was made); off is 1x
// for both.
template <typename Kernel> void expectOversamplingCodesFollowTheRate(int preampCodeAsMade = 0)
{
    const struct
    {
        float rate;
        bool on;
        int preamp, power;
    } cases[] = {{44100.0f, true, 2, 1},
                 {88200.0f, true, 1, 1},
                 {192000.0f, true, preampCodeAsMade, 0},
                 {48000.0f, false, 0, 0}};
    for (const auto& c : cases)
    {
        Kernel k;
        k.prepare();
        k.setMaxBlockSize(256);
        k.setSampleRate(c.rate);
        k.setOversampling(c.on);
        EXPECT_EQ(k.preampOversampling(), c.preamp) << c.rate;
        EXPECT_EQ(k.powerOversampling(), c.power) << c.rate;
    }
}
