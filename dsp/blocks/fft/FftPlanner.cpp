#include "dsp/blocks/fft/FftPlanner.h"

#include "dsp/blocks/convolution/AlignedBuffer.h"
#include "platform/base/ReplacementFile.h"
#include "platform/services/AppFolders.h"

#include <cstdio>
#include <cstdlib>
#include <fftw3.h>
#include <map>
#include <mutex>
#include <string>

namespace QN::ZRB::TK
{

namespace
{

/** Planning estimates the cost of the candidate algorithms instead of timing them: a size plans in about a
    millisecond, where timing them takes a tenth of a second or more, and the estimate picks the same
    algorithm in every process on one machine, where timing picks by the noise of the moment. Wisdom takes
    precedence over the estimate, so that plans measured and saved by earlier runs are used as they are. */
constexpr unsigned planningFlags = FFTW_ESTIMATE;

/** FFTW's planner is not thread-safe, and plans are made on several loading threads. */
struct PlannerState
{
    std::mutex mutex;
    std::map<int, FftPlanner::Plans> plans;
    std::filesystem::path wisdomFile;
};

/** Never destroyed: the plans serve transforms until the process ends, static ones included. */
PlannerState& state()
{
    static PlannerState* s = new PlannerState;
    return *s;
}

fftwf_complex* asComplex(float* p)
{
    return reinterpret_cast<fftwf_complex*>(p);
}

FftPlanner::Plans makePlans(int n, unsigned flags)
{
    AlignedBuffer signal(n + 2);
    AlignedBuffer spectrum(n + 2);
    return {fftwf_plan_dft_r2c_1d(n, signal.data(), asComplex(spectrum.data()), flags),
            fftwf_plan_dft_c2r_1d(n, asComplex(spectrum.data()), signal.data(), flags)};
}

/** The wisdom replaces `file` whole; a failure leaves the old file and is otherwise ignored, as the
    wisdom only saves time. */
void saveWisdom(const std::filesystem::path& file)
{
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    Platform::ReplacementFile out;
    if (!out.open(file.string())) return;
    fftwf_export_wisdom_to_file(out.stream());
    out.commit();
}

/** The plans the wisdom holds, else new plans whose wisdom is then saved to `file`. */
FftPlanner::Plans wisePlans(int n, const std::filesystem::path& file)
{
    const FftPlanner::Plans known = makePlans(n, planningFlags | FFTW_WISDOM_ONLY);
    if (known.forward && known.inverse) return known;
    fftwf_destroy_plan(known.forward);
    fftwf_destroy_plan(known.inverse);
    const FftPlanner::Plans planned = makePlans(n, planningFlags);
    saveWisdom(file);
    return planned;
}

} // namespace

FftPlanner::Plans FftPlanner::plansFor(int n)
{
    PlannerState& s = state();
    const std::lock_guard lock(s.mutex);
    if (const auto found = s.plans.find(n); found != s.plans.end()) return found->second;
    Plans plans = s.wisdomFile.empty() ? makePlans(n, planningFlags) : wisePlans(n, s.wisdomFile);
    s.plans[n] = plans;
    return plans;
}

std::filesystem::path FftPlanner::userCacheFile()
{
    return std::filesystem::path(Platform::currentAppFolders().caches) / "fft-wisdom";
}

void FftPlanner::useWisdomFile(const std::filesystem::path& file)
{
    PlannerState& s = state();
    const std::lock_guard lock(s.mutex);
    s.wisdomFile = file;
    if (!file.empty()) fftwf_import_wisdom_from_filename(file.c_str());
}

} // namespace QN::ZRB::TK
