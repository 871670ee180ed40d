/*
 * Filters a preset before the application core applies it. Sections whose gear code names no built
 * model are blanked in a copy, shortfalls are noted in report, and the copy goes on to the core;
 * saving and index lookups pass straight through. The report belongs to the latest apply call and
 * is replaced by the next.
 */
#include "cli/RigPresetDelegate.h"

#include "dsp/engine/ModelFactories.h"

#include <cctype>
#include <cmath>

namespace cli
{

// A code the tables do not know names a model only by a leading number (as older presets store them);
// any other text would fall back to model 0.
bool RigPresetDelegate::namesAModel(const std::string& code, int section)
{
    // An unlisted code "12" goes on to the index lookup; an unlisted "Plate" is refused here.
    if (app.modelIdForPurchaseCode(code, section) < 0 && !std::isdigit(static_cast<unsigned char>(code[0])))
        return false;
    const int index = app.dspBridge().modelIndexForCode(code, section);
    const Models::ModelRow& row = section == RigSection::cab   ? Models::cabModelEntry()
                                  : section == RigSection::amp ? Models::ampModelEntry(index)
                                                               : Models::effectModelEntry(index);
    return row.isBuilt() && index >= 0;
}

PresetImage RigPresetDelegate::applicableSections(const SinglePreset& preset)
{
    PresetImage sections = preset.sections;
    for (int s = 0; s < RigSection::count; ++s)
    {
        PresetRecord& record = sections[size_t(s)];
        const std::string where(RigSection::name(s));
        if (record.code.empty())
            report.push_back(where + ": missing");
        else if (!namesAModel(record.code, s))
        {
            report.push_back(where + ": gear code '" + record.code + "' names no built model");
            record = {};
        }
        // Non-finite values are only reported; the copy still carries them. A blanked record is
        // scanned in its fresh state, so its old values add no lines.
        for (size_t id = 0; id < record.values.size(); ++id)
            if (!std::isfinite(record.values[id]))
                report.push_back(where + ": parameter " + std::to_string(id) + " is not a number, left out");
    }
    return sections;
}

bool RigPresetDelegate::presetsManagerApplyPreset(const SinglePreset& preset, const XmlUtils::Node* tree,
                                                  bool applyAsync)
{
    report.clear();
    if (tree == nullptr) report.push_back("the file is missing or is not a preset document");
    // Working on a copy leaves the caller's preset as it was. With a null tree the call still goes
    // on to the core, whose result is returned.
    SinglePreset applicable = preset;
    applicable.sections = applicableSections(preset);
    return app.presetsManagerApplyPreset(applicable, tree, applyAsync);
}

std::unique_ptr<XmlUtils::Node>
RigPresetDelegate::presetsManagerSaveCurrentStateToXmlNode(SinglePreset& blank)
{
    return app.presetsManagerSaveCurrentStateToXmlNode(blank);
}

int RigPresetDelegate::presetsManagerModelIndexInPreset(const SinglePreset& preset, int section)
{
    return app.presetsManagerModelIndexInPreset(preset, section);
}

} // namespace cli
