#pragma once

#include "app/core/GearCodeTables.h"
#include "app/storage/PresetsManager.h"
#include "dsp/engine/DspBridge.h"
#include "dsp/engine/DspBridgeDelegateWrapper.h"

#include <string>
#include <vector>

namespace cli
{

// The preset manager's delegate for the command line, until the application core exists: presets go to
// and come from the rig engine's preset road, and the rig names its models by the standard edition's gear
// codes. Installs itself (through a delegate wrapper) as the rig's delegate for as long as it lives.
//
// A preset is applied as far as it can be: a section whose gear code names no built model is applied as
// a missing section and values that are not finite are left out (the rig engine never takes them). Values
// are not held to 0..1: the stored values of switches, the cabinet row and pan positions lie outside it.
// What was left out is listed in `problems`.
class RigPresetDelegate final : public PresetsManagerDelegate, public AppManagerLink
{
public:
    explicit RigPresetDelegate(DspBridge& rig);
    ~RigPresetDelegate() override;
    RigPresetDelegate(const RigPresetDelegate&) = delete;
    RigPresetDelegate& operator=(const RigPresetDelegate&) = delete;

    bool presetsManagerApplyPreset(const SinglePreset& preset, const XmlUtils::Node* tree,
                                   bool applyAsync) override;
    std::unique_ptr<XmlUtils::Node> presetsManagerSaveCurrentStateToXmlNode(SinglePreset& blank) override;
    int presetsManagerModelIndexInPreset(const SinglePreset& preset, int section) override;

    std::string purchaseCodeForModel(int modelIndex, int section) override;
    int modelIdForPurchaseCode(const std::string& code, int section) override;

    // What the last applied preset could not give as it was.
    const std::vector<std::string>& problems() const { return report; }

private:
    // The record as it can be applied, noting every change.
    PresetImage applicableSections(const SinglePreset& preset);
    bool namesAModel(const std::string& code, int section);

    DspBridge& rig;
    GearCodeTables codes;
    DspBridgeDelegateWrapper wrapper;
    std::vector<std::string> report;
};

} // namespace cli
