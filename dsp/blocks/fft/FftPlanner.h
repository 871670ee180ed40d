#pragma once

#include <filesystem>

struct fftwf_plan_s;

namespace QN::ZRB::TK
{

/** The process-wide maker of real FFT plans: each size is planned once per process and its plans are
    shared by every transform of that size (FFTW runs one plan on many buffers at once). Planning estimates
    rather than times the algorithms, so a size plans in about a millisecond and every process on one
    machine picks the same algorithms, rendering the same input to the same bits. The plans can be kept as
    wisdom in a file; what a file holds, measured plans of earlier runs included, is used as it is. Planning
    may block on the planner lock: never plan on the audio thread. */
class FftPlanner
{
public:
    struct Plans
    {
        fftwf_plan_s* forward = nullptr; // n floats to a spectrum of n + 2 in FFTW's order
        fftwf_plan_s* inverse = nullptr;
    };

    /** The plans of size n, made on buffers aligned like AlignedBuffer; they live as long as the process. */
    static Plans plansFor(int n);

    /** The user's wisdom file: "fft-wisdom" in the application's caches folder (VANTOR_HOME/cache, else
        $XDG_CACHE_HOME/vantor or ~/.cache/vantor). */
    static std::filesystem::path userCacheFile();

    /** Reads the wisdom in `file` (an unreadable or damaged file is ignored) and saves to it whenever
        planning learns something new; the file is replaced atomically and its folder created. An empty
        path saves nothing. Nothing is read or saved until this is called. */
    static void useWisdomFile(const std::filesystem::path& file);
};

} // namespace QN::ZRB::TK
