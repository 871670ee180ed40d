/*
 * Pins down how a status code becomes text: four printable bytes turn into quoted characters,
 * highest byte first, small values stay decimal, and the rest become hex, starting between 199999
 * and 200000.
 */
#include "dsp/blocks/audiofile/FormatStatus.h"

#include <gtest/gtest.h>

#include <string>

TEST(FormatStatus, RendersCharactersDecimalOrHex)
{
    const struct
    {
        int32_t status;
        std::string text;
    } cases[] = {{int32_t(0x666D743F), "'fmt?'"},
                 {-50, "-50"},
                 {199999, "199999"},
                 {int32_t(0x80000000u), "0x80000000"},
                 {200000, "0x30d40"}};
    for (const auto& c : cases)
    {
        char buffer[12];
        EXPECT_EQ(std::string(LAF::formatStatus(buffer, c.status)), c.text);
    }
}
