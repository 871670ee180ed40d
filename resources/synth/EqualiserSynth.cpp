/*
 * Turns one manifest item into an equaliser's impulse response by collecting a chain of filters,
 * running a unit impulse through them and scaling the result.
 */
#include "resources/synth/EqualiserSynth.h"

#include "resources/synth/SynthFilter.h"

#include <sstream>
#include <stdexcept>

namespace Resources
{

std::vector<double> equaliserResponse(const ManifestItem& item, double fs, std::size_t n)
{
    std::vector<SynthFilter> filters;
    if (item.values.count("highpass"))
        filters.push_back(SynthFilter::highpass(item.number("highpass"), 0.7, fs));
    if (item.values.count("lowpass"))
        filters.push_back(SynthFilter::lowpass(item.number("lowpass"), 0.7, fs));
    // An absent list gives an empty stream and so no bands; peaks=400:-3:1.2 adds one band of -3
    // dB at 400 Hz.
    std::stringstream bands(item.text("peaks", ""));
    for (std::string band; std::getline(bands, band, ',');)
    {
        double hz = 0, db = 0, q = 0;
        char c1 = 0, c2 = 0;
        std::stringstream fields(band);
        if (!(fields >> hz >> c1 >> db >> c2 >> q) || c1 != ':' || c2 != ':' || hz <= 0 || q <= 0)
            throw std::runtime_error(item.name + ": peak \"" + band + "\" is not frequency:gain:Q");
        filters.push_back(SynthFilter::peak(hz, db, q, fs));
    }
    // With no filters collected the impulse passes unchanged, which leaves a plain gain.
    auto h = filteredImpulse(filters, n);
    fadeTail(h, 0.05);
    scaleByDecibels(h, item.number("gain", 0.0));
    return h;
}

} // namespace Resources
