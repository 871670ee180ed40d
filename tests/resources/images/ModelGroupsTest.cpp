#include "resources/images/ModelGroups.h"

#include <gtest/gtest.h>

#include <string>

// A maker's word counts where it starts a word and ends before a lower-case letter, in the first name that
// has one; the earliest maker in a name wins.
TEST(ModelGroups, TheMakerIsTheFirstMakerWordOfTheFirstNameThatHasOne)
{
    struct Case
    {
        std::string_view className, typeName;
        std::string maker;
    };
    const Case cases[] = {
        {"VarroDelay", "Vedad Udaru", "Varro"},
        {"VarroMarlowAFD", "AFD 100", "Varro"},            // the earliest of two makers
        {"2x12HaldenXenode", "", "Halden"},                // after a size
        {"JazzAmp120", "Rowan JC120", "Rowan"},            // only the display name has one
        {"WendlowPinnacleRuduri", "", "Wendlow"},          // not the shorter "Wendo"
        {"BritishCopper30TB", "British Copper", "Vantor"}, // "Brit" runs on into a lower-case word
        {"Acoustic12String", "12 String", "Vantor"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Resources::makerOf({c.className, c.typeName}).key, c.maker) << c.className;
}
