#pragma once

#include <filesystem>

struct fftwf_plan_s;

namespace QN::ZRB::TK
{

/** The process-wide maker of real FFT plans: each size is planned once per process and its plans are
    shared by every transform of that size (FFTW runs one plan on many buffers at once). Planning estimates
    rather than times the algorithms, so a size plans in about a millisecond and every process on one
    machine picks the same algorithms, rendering the same input to the same bits. Wisdom read from a file
    (the plans that earlier versions measured and kept) takes precedence, so that those plans stay as they
    were. Planning may block on the planner lock: never plan on the audio thread. */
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

    /** Reads the wisdom in `file` for the sizes not planned yet; a missing, unreadable or damaged file is
        ignored. Planning writes no wisdom: its estimates need none to be the same in the next process. */
    static void useWisdomFile(const std::filesystem::path& file);
};

} // namespace QN::ZRB::TK
