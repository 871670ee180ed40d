#include "dsp/blocks/fft/FftPlanner.h"

#include "dsp/blocks/convolution/AlignedBuffer.h"
#include "platform/services/AppFolders.h"

#include <fftw3.h>
#include <map>
#include <mutex>

namespace QN::ZRB::TK
{

namespace
{

/** Planning estimates the cost of the candidate algorithms instead of timing them: a size plans in about a
    millisecond, where timing them takes a tenth of a second or more, and the estimate picks the same
    algorithms in every process on one machine, where timing picks by the noise of the moment. Wisdom that
    was read takes precedence over the estimate. */
constexpr unsigned planningFlags = FFTW_ESTIMATE;

/** FFTW's planner is not thread-safe, and plans are made on several loading threads. */
struct PlannerState
{
    std::mutex mutex;
    std::map<int, FftPlanner::Plans> plans;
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

FftPlanner::Plans makePlans(int n)
{
    AlignedBuffer signal(n + 2);
    AlignedBuffer spectrum(n + 2);
    return {fftwf_plan_dft_r2c_1d(n, signal.data(), asComplex(spectrum.data()), planningFlags),
            fftwf_plan_dft_c2r_1d(n, asComplex(spectrum.data()), signal.data(), planningFlags)};
}

} // namespace

FftPlanner::Plans FftPlanner::plansFor(int n)
{
    PlannerState& s = state();
    const std::lock_guard lock(s.mutex);
    if (const auto found = s.plans.find(n); found != s.plans.end()) return found->second;
    const Plans plans = makePlans(n);
    s.plans[n] = plans;
    return plans;
}

std::filesystem::path FftPlanner::userCacheFile()
{
    return std::filesystem::path(Platform::currentAppFolders().caches) / "fft-wisdom";
}

void FftPlanner::useWisdomFile(const std::filesystem::path& file)
{
    const std::lock_guard lock(state().mutex);
    fftwf_import_wisdom_from_filename(file.c_str());
}

} // namespace QN::ZRB::TK
