// libFuzzer target: any bytes as a preset file, applied to the default rig through the command line's preset
// delegate. The rig must keep giving finite output, and the state it then saves must read back as a preset.
#include "app/storage/SinglePreset.h"
#include "cli/RigPresetDelegate.h"
#include "cli/RigRender.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
constexpr double rate = 48000.0;
constexpr int block = 256;

DspBridge& defaultRig()
{
    static const auto rig = []
    {
        auto r = cli::makeOfflineRig(rate, block);
        r->applyDefaultModels(DspBridge::defaultModels(), true);
        return r;
    }();
    return *rig;
}

bool allFinite(const float* samples, int count)
{
    return std::all_of(samples, samples + count, [](float x) { return std::isfinite(x); });
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DspBridge& rig = defaultRig();
    cli::RigPresetDelegate delegate(rig);
    SinglePreset preset;
    const auto tree = XmlUtils::parse(std::string(reinterpret_cast<const char*>(data), size));
    preset.readXml(tree.get());
    delegate.presetsManagerApplyPreset(preset, tree.get(), false);

    int frame = 0;
    const auto read = [&](float* mono, int n)
    {
        for (int i = 0; i < n; ++i, ++frame)
            mono[i] = 0.5f * std::sin(0.03f * float(frame));
        return true;
    };
    const auto write = [](const float* left, const float* right, int n)
    {
        if (!allFinite(left, n) || !allFinite(right, n)) __builtin_trap();
        return true;
    };
    cli::RenderStats stats;
    cli::renderStream(rig, 4 * block, block, read, write, stats);

    SinglePreset blank;
    const auto saved = delegate.presetsManagerSaveCurrentStateToXmlNode(blank);
    if (saved == nullptr || XmlUtils::parse(saved->toString()) == nullptr) std::abort();
    return 0;
}
