// Rig settings on the render's command line as `vantor models` shows them: values in display units
// within the shown range, models, parameters and cabinets by name.
#include "tests/cli/CommandRun.h"
#include "tests/cli/RenderSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using clitest::ChildRun;
using clitest::peakOf;
using clitest::RenderFiles;
using clitest::runInChild;

namespace
{
float dB(float level)
{
    return 20.0f * std::log10(level);
}
} // namespace

TEST_F(RenderFiles, SettingsTakeTheValuesAndNamesVantorModelsShows)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> args;
        int code;
        std::string says;                // in the command's output
        std::vector<std::string> sameAs; // a render these settings equal, if any
        bool reverbTail = false;         // the reverb is heard after the tone, below full scale
    };
    const std::vector<Case> cases{
        {"the default gain as shown is the default",
         {"--amp", "2", "--set", "amp:0=8.5"},
         0,
         "",
         {"--amp", "2"}},
        {"a parameter and a model by name, in any case",
         {"--amp", "leadamp", "--set", "amp:GAIN=8.5"},
         0,
         "",
         {"--amp", "2"}},
        {"a value beyond the shown range", {"--amp", "2", "--set", "amp:Gain=11"}, 2, "Gain takes 0..10"},
        {"a value below the shown range",
         {"--stomp", "0=Reverb", "--set", "stomp0:Level=0.5"},
         2,
         "Level takes 1..10"},
        {"a switch between its states",
         {"--stomp", "0=Reverb", "--set", "stomp0:Bypass=0.5"},
         2,
         "Bypass takes 0 or 1"},
        {"a value that is not finite", {"--set", "amp:0=nan"}, 2, "a finite number"},
        {"an unknown parameter",
         {"--amp", "2", "--set", "amp:Loudness=5"},
         2,
         "no parameter is named 'Loudness'"},
        {"a parameter name several share",
         {"--empty", "--cab", "0", "--set", "cab:Mic 1 Axis=0"},
         2,
         "could be parameter 3 (Mic 1 Axis), 4 (Mic 1 Axis) or 5 (Mic 1 Axis)"},
        {"an effect by name", {"--empty", "--stomp", "0=reverb"}, 0, "", {"--empty", "--stomp", "0=14"}},
        {"a model name several share", {"--stomp", "0=Wah"}, 2, "could be effect 4 (Wah) or 57 (Wah)"},
        {"part of a name", {"--empty", "--post", "1=Wharmon"}, 0, "", {"--empty", "--post", "1=40"}},
        {"an unknown amp", {"--amp", "Nonesuch"}, 2, "no amp is named 'Nonesuch'"},
        {"a cabinet by its row name",
         {"--empty", "--cab", "1x15_bass_vintage"},
         0,
         "",
         {"--empty", "--cab", "4"}},
        {"a cabinet name two rows share",
         {"--cab", "4x12_Closed_Stack"},
         2,
         "could be cabinet row 56 (4x12_Closed_Stack) or 57 (4x12_Closed_Stack)"},
        // As a new user met them: Level 4 gave digital silence, Tone 5 a file far above full scale.
        {"reverb level 4", {"--empty", "--stomp", "0=Reverb", "--set", "stomp0:Level=4"}, 0, "", {}, true},
        {"reverb tone 5", {"--empty", "--stomp", "0=Reverb", "--set", "stomp0:Tone=5"}, 0, "", {}, true},
        // A preset's values are engine positions 0..1; one far beyond is held to the range.
        {"a preset value beyond its range", {"--empty", "--preset", "wild.xml"}, 0, "", {}, true},
    };
    clitest::writeText(folder / "wild.xml",
                       "<singlepreset><version>4</version><sections><section><id>stomp0</id><stompamp>reverb"
                       "</stompamp><count>4</count><params><param><value>0.3</value></param><param><value>5"
                       "</value></param><param><value>0.2</value></param><param><value>0</value></param>"
                       "</params></section></sections></singlepreset>");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Renders compared end with the input: later, the cabinet's longer convolution partitions may
        // differ in their last bits between runs, as each run plans its transforms anew.
        const std::vector<std::string> ending =
            c.sameAs.empty() ? std::vector<std::string>{} : std::vector<std::string>{"--tail", "0"};
        auto args = c.args;
        args.insert(args.end(), ending.begin(), ending.end());
        args.insert(args.end(), {input, output});
        const ChildRun run = runInChild("render", args);
        EXPECT_EQ(run.code, c.code) << run.output;
        EXPECT_TRUE(run.says(c.says)) << "expected '" << c.says << "' in\n" << run.output;
        if (c.code != 0) continue;
        EXPECT_FALSE(run.says("warning")) << run.output;
        double rate = 0.0;
        const auto rendered = clitest::readAll(output, rate);
        ASSERT_EQ(rendered.size(), 2u);
        if (!c.sameAs.empty())
        {
            auto other = c.sameAs;
            other.insert(other.end(), ending.begin(), ending.end());
            const std::string same = (folder / "same.wav").string();
            other.insert(other.end(), {input, same});
            ASSERT_EQ(runInChild("render", other).code, 0);
            EXPECT_EQ(clitest::readAll(same, rate), rendered);
        }
        if (c.reverbTail)
        {
            // The tone peaks at -6 dBFS; a reverb set in its range keeps below full scale and rings
            // on audibly after it.
            EXPECT_LT(peakOf(rendered[0]), 1.0f);
            EXPECT_GT(dB(peakOf(rendered[0], tone.size() + 4800)), -60.0f) << "100 ms after the tone";
        }
    }
}
