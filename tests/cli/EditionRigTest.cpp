// The commands that play a rig bring it up through the application core: the running edition's default rig.
#include "tests/cli/CommandRun.h"

#include <cstdlib>

using clitest::ChildRun;
using clitest::runInChild;

using EditionRig = clitest::RenderFiles;

// Both commands run under the same edition and must list the same parts, so neither can drift to a
// default rig of its own.
TEST_F(EditionRig, RenderAndDemoStartWithTheEditionsDefaultRig)
{
    struct Case
    {
        const char* edition;
        // Fragments searched for in the output. One that ends in a newline also rules out a suffix
        // such as ", bypassed".
        std::vector<const char*> lines;
    };
    const Case cases[] = {
        {"vantorfull", {"amp: LeadAmp (amp 2)", "stomp0: Empty (effect 11)", "cab: Cab"}},
        {"vantorhaldenwexleyfull",
         {"stomp0: NoiseFilter (effect 10)\n", "stomp1: Booster (effect 53), bypassed",
          "amp: Triple Xenode (amp 31)", "postfx1: Swellan (effect 55), bypassed",
          "postfx2: Yearnal (effect 56)\n"}},
        {"vantoracousticfree", {"cab: empty"}},
    };
    for (const Case& c : cases)
    {
        // Runs in the forked child before the command, so the edition is in place when the rig is
        // built and does not carry over to the next case.
        const auto asEdition = [&] { return ::setenv("VANTOR_EDITION", c.edition, 1) == 0; };
        const ChildRun render = runInChild("render", {input, output}, asEdition);
        const ChildRun demo = runInChild("demo", {}, asEdition);
        ASSERT_EQ(render.code, 0) << render.output;
        ASSERT_EQ(demo.code, 0) << demo.output;
        for (const char* line : c.lines)
        {
            EXPECT_TRUE(render.says(line)) << c.edition << ": " << line << "\n" << render.output;
            EXPECT_TRUE(demo.says(line)) << c.edition << ": " << line << "\n" << demo.output;
        }
    }
}
