#pragma once

#include "app/core/AppManager.h"
#include "app/storage/PresetsManager.h"

#include <string>
#include <vector>

namespace cli
{

// The preset manager's delegate for the command line: presets go to and come from the application core's
// preset bridge, after a check that says what a preset cannot give.
//
// A preset is applied as far as it can be: a section whose gear code names no built model is applied as
// a missing section and values that are not finite are left out (the rig engine never takes them). Values
// are not held to 0..1: the stored values of switches, the cabinet row and pan positions lie outside it.
// What was left out is listed in `problems`.
class RigPresetDelegate final : public PresetsManagerDelegate
{
public:
    explicit RigPresetDelegate(AppManager& core) : app(core) {}

    bool presetsManagerApplyPreset(const SinglePreset& preset, const XmlUtils::Node* tree,
                                   bool applyAsync) override;
    std::unique_ptr<XmlUtils::Node> presetsManagerSaveCurrentStateToXmlNode(SinglePreset& blank) override;
    int presetsManagerModelIndexInPreset(const SinglePreset& preset, int section) override;

    // What the last applied preset could not give as it was.
    const std::vector<std::string>& problems() const { return report; }

private:
    // The record as it can be applied, noting every change.
    PresetImage applicableSections(const SinglePreset& preset);
    bool namesAModel(const std::string& code, int section);

    AppManager& app;
    std::vector<std::string> report;
};

} // namespace cli
