#pragma once

#include "app/storage/SinglePreset.h"

#include <memory>
#include <string>

// What the preset manager asks of the application core, which applies presets to the rig and builds the
// tree of the rig's current state.
class PresetsManagerDelegate
{
public:
    virtual ~PresetsManagerDelegate() = default;
    // Applies the record (and, with a tree, the MIDI bindings it holds); whether a tree was given.
    virtual bool presetsManagerApplyPreset(const SinglePreset& preset, const XmlUtils::Node* tree, bool applyAsync) = 0;
    // A new "singlepreset" tree of the rig's current state, with its MIDI bindings.
    virtual std::unique_ptr<XmlUtils::Node> presetsManagerSaveCurrentStateToXmlNode(SinglePreset& blank) = 0;
    // The model index the record holds for a section, or -1.
    virtual int presetsManagerModelIndexInPreset(const SinglePreset& preset, int section) = 0;
};

// The roads between preset files and the rig. The manager knows nothing of the rig: its delegate (held,
// not owned) applies and builds the states.
class PresetsManager
{
public:
    void setDelegate(PresetsManagerDelegate* newDelegate) { delegate = newDelegate; }
    PresetsManagerDelegate* presetsDelegate() const { return delegate; }

    // Applies a preset file; the delegate's answer, false without a delegate (the file is not read).
    bool loadFromFile(const std::string& path, bool updateAsync);
    // Writes the current state as a preset file; whether the file was written.
    bool saveToFile(const std::string& path);
    // The model index a preset file stores for a section; -1 without a delegate.
    int modelIndexForPresetFile(const std::string& path, int section);

private:
    PresetsManagerDelegate* delegate = nullptr;
};
