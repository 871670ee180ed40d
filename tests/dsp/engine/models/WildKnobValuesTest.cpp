// Every built effect of the catalogue keeps playing when a knob's setter gets a value far outside its range:
// the kernels clamp what they are given, whatever reaches them.
#include "testing/CatalogueModels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace CatalogueTest;

namespace
{
// The values the setters get: the normalised ends, then values no knob reaches.
const float wildValues[] = {0.0f, 1.0f, -1.0f, -1e30f, 1e30f, std::numeric_limits<float>::quiet_NaN()};

// Plays a plucked phrase through the model with knob `id` set to `value` as the audio thread applies
// it; the first fault found, or an empty text.
std::string faultWith(const BuiltRow& built, int id, float value)
{
    auto model = bringUp(built);
    model->prepareParameter(id, value);
    model->setParameter(id, value);
    const std::vector<float> y = playInBlocks(*model, pluck(4800, 48000.0f));
    for (size_t i = 0; i < y.size(); ++i)
        if (!std::isfinite(y[i]))
            return "knob " + std::to_string(id) + " at " + std::to_string(value) + ": sample " + std::to_string(i) +
                   " is not finite";
    return {};
}

// Every knob at every wild value, in a child that has 60 s: its exit code, and the faults it wrote.
struct ChildResult
{
    int status = -1;
    std::string faults;
};

ChildResult runEveryKnob(const BuiltRow& built)
{
    int ends[2];
    if (::pipe(ends) != 0) return {};
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::close(ends[0]);
        ::alarm(60);
        std::string faults;
        for (const Models::ParameterRow& p : built.row->parameters)
            for (const float value : wildValues)
                if (auto fault = faultWith(built, p.id, value); !fault.empty()) faults += fault + "\n";
        if (!faults.empty() && ::write(ends[1], faults.data(), faults.size()) < 0) ::_exit(2);
        ::_exit(faults.empty() ? 0 : 1);
    }
    ::close(ends[1]);
    ChildResult result;
    char buffer[4096];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        result.faults.append(buffer, size_t(n));
    ::close(ends[0]);
    ::waitpid(child, &result.status, 0);
    return result;
}

std::vector<BuiltRow> effectRows()
{
    std::vector<BuiltRow> rows = builtRows();
    std::erase_if(rows, [](const BuiltRow& built) { return built.factory != Factory::effect; });
    return rows;
}

struct WildKnobValues : ::testing::TestWithParam<BuiltRow>
{
    static void SetUpTestSuite() { registerBuiltPack(); }
};
} // namespace

TEST_P(WildKnobValues, EveryKnobAtAnyValuePlaysFiniteAndEnds)
{
    const ChildResult result = runEveryKnob(GetParam());
    EXPECT_FALSE(WIFSIGNALED(result.status) && WTERMSIG(result.status) == SIGALRM) << "hangs";
    EXPECT_TRUE(WIFEXITED(result.status) && WEXITSTATUS(result.status) == 0)
        << "status " << result.status << "\n"
        << result.faults;
}

INSTANTIATE_TEST_SUITE_P(EveryBuiltEffect, WildKnobValues, ::testing::ValuesIn(effectRows()),
                         [](const ::testing::TestParamInfo<BuiltRow>& param) { return param.param.label(); });
