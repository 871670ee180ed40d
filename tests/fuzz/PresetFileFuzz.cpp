// libFuzzer target: any bytes as a preset file, applied to the application core's default rig through the
// command line's preset delegate. The rig must keep giving finite output, and the state it then saves must
// read back as a preset.
#include "app/storage/SinglePreset.h"
#include "cli/RigPresetDelegate.h"
#include "tests/fuzz/FuzzRig.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const auto core = cli::startOfflineCore(fuzzrig::rate, fuzzrig::block, true, false);
    DspBridge& rig = core->dspBridge();
    cli::RigPresetDelegate delegate(*core);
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
        if (!fuzzrig::allFinite(left, n) || !fuzzrig::allFinite(right, n)) __builtin_trap();
        return true;
    };
    cli::RenderStats stats;
    cli::renderStream(rig, 4 * fuzzrig::block, fuzzrig::block, read, write, stats);

    SinglePreset blank;
    const auto saved = delegate.presetsManagerSaveCurrentStateToXmlNode(blank);
    if (saved == nullptr || XmlUtils::parse(saved->toString()) == nullptr) std::abort();
    return 0;
}
