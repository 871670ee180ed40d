#pragma once

#include "app/storage/SinglePreset.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the preset manager asks of the application core, which applies presets to the rig and builds the
// tree of the rig's current state.
class PresetsManagerDelegate
{
public:
    virtual ~PresetsManagerDelegate() = default;
    // Applies the record (and, with a tree, the MIDI bindings it holds); whether a tree was given.
    virtual bool presetsManagerApplyPreset(const SinglePreset& preset, const XmlUtils::Node* tree,
                                           bool applyAsync) = 0;
    // A new "singlepreset" tree of the rig's current state, with its MIDI bindings.
    virtual std::unique_ptr<XmlUtils::Node> presetsManagerSaveCurrentStateToXmlNode(SinglePreset& blank) = 0;
    // The model index the record holds for a section, or -1.
    virtual int presetsManagerModelIndexInPreset(const SinglePreset& preset, int section) = 0;
};

// The one preset manager: the roads between preset files and the rig, the read-only factory library and
// the user's presets. The manager knows nothing of the rig: its delegate (held, not owned) applies and
// builds the states. Class-level operations work on the shared manager; all run on the main thread.
class PresetsManager
{
public:
    // Makes a new shared manager (releasing any earlier one) and sets it up.
    static PresetsManager& create();
    // The shared manager; null before `create`.
    static PresetsManager* shared();

    // The running edition: the last "."-separated component of the bundle identifier ("vantorfull" by
    // default). The acoustic editions have factory folders of their own.
    static void setBundleIdentifier(const std::string& identifier);
    static std::string edition();
    static std::string factoryPresetsDirectory();
    static std::string factoryFavoritesDirectory();
    // The names of the items directly inside the folder, sorted ignoring case, keeping the folders (or
    // every other item); empty for a missing folder.
    static std::vector<std::string> fileNamesAtPath(const std::string& folder, bool lookForDirectories);
    // The name of the preset loaded or saved last; empty at start.
    static const std::string& lastUserPresetName();

    // The user's presets: Documents/"Presets"/category/name".xml". Indices are positions in the sorted
    // listings, re-read at every call. Names from the user must stand as one file name (see
    // isPlainFileName); the checks show their alerts and refuse the others, so no path leaves the
    // user's folder, and nothing is replaced without the user's "Overwrite".
    static constexpr const char* userPresetSavedNotification = "userPresetSavedNotification";
    static std::string userPresetsDirectory();
    static std::vector<std::string> userCategories();
    static bool userCategoryExists(const std::string& name);
    static bool newCategoryNameIsValid(const std::string& name);
    // The category folder; empty for an index outside the list.
    static std::string pathForUserCategory(int category);
    static bool saveUserCategory(const std::string& name);
    static bool renameUserCategory(int category, const std::string& name);
    static void deleteUserCategory(int category);
    static bool duplicatePresetCategoryAtIndex(int category);
    // The preset names of a category; none for an index outside the list.
    static std::optional<std::vector<std::string>> userPresetsForCategory(int category);
    // The preset file; empty for an index outside the lists.
    static std::string pathForUserPreset(int preset, int category);
    // Whether the name is new in the category. A name in use asks "Overwrite preset?", whose
    // "Overwrite" saves the current state under it (saveUserPresetInternal).
    static bool newPresetNameIsValid(const std::string& name, int category);
    static bool saveUserPreset(const std::string& name, int category);
    // Saves the current state without the check (atomically replacing a file of that name); whether
    // a file stands at the path afterwards. Posts userPresetSavedNotification.
    static bool saveUserPresetInternal(const std::string& name, int category);
    static bool renameUserPreset(int preset, int category, const std::string& name);
    static void deleteUserPreset(int preset, int category);
    static bool duplicatePresetAtIndex(int preset, int category);
    static void loadUserPreset(int preset, int category);

    // Rebuilds the pack list from the disk.
    void init();
    void setDelegate(PresetsManagerDelegate* newDelegate) { delegate = newDelegate; }
    PresetsManagerDelegate* presetsDelegate() const { return delegate; }

    void updateFactoryPacks();
    const std::vector<std::string>& factoryPacks() const { return packs; }
    void setFactoryPacks(std::vector<std::string> newPacks) { packs = std::move(newPacks); }
    // Indices are positions in the lists these give; outside them the lists are empty.
    std::vector<std::string> categoriesForFactoryPack(int pack) const;
    std::vector<std::string> presetsForFactoryPack(int pack, int category) const;
    // Applies the factory preset; its name becomes the last preset name whatever the load answered.
    void loadFactoryPreset(int preset, int category, int pack);

    // Applies a preset file; the delegate's answer, false without a delegate (the file is not read).
    bool loadFromFile(const std::string& path, bool updateAsync);
    // Writes the current state as a preset file; whether the file was written.
    bool saveToFile(const std::string& path);
    // The model index a preset file stores for a section; -1 without a delegate.
    int modelIndexForPresetFile(const std::string& path, int section);

private:
    std::string factoryPackPath(int pack) const;
    // The preset names (".xml" files, extension cut off) of a folder.
    static std::vector<std::string> presetNamesIn(const std::string& folder);
    static void setLastUserPresetName(std::string name);
    // The name at a position of a listing; empty outside it.
    static std::string nameAt(const std::vector<std::string>& names, int index);
    static std::string userPresetPath(int category, const std::string& name);

    PresetsManagerDelegate* delegate = nullptr;
    std::vector<std::string> packs;
};
