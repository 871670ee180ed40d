#pragma once

#include "app/storage/SinglePreset.h"
#include "platform/base/NotificationCenter.h"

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
    // Makes a new shared manager (releasing any earlier one) and sets it up, as at start: the last
    // preset name is empty and the current slot is read from the user defaults.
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
    // Saves the current state without the check: atomically replacing a file of that name (whether a
    // file stands at the path afterwards), or without `replace` only while no file has the name, so
    // that of two saves of one new name the first wins (whether this save put its file in place).
    // Posts Notifications::Presets::userPresetSaved.
    static bool saveUserPresetInternal(const std::string& name, int category, bool replace = true);
    static bool renameUserPreset(int preset, int category, const std::string& name);
    static void deleteUserPreset(int preset, int category);
    static bool duplicatePresetAtIndex(int preset, int category);
    static void loadUserPreset(int preset, int category);

    // The 128 favourite slots: Application Support/"Favorites"/"%03d_" slot, name, ".xml" (a bank adds
    // 128 per bank to the slot in the file name). The current slot (-1 for none) is kept under the user
    // default "lastSelectedFavorite".
    static constexpr int favoriteSlotCount = 128;
    static constexpr const char* editionPresetPack = "Vantor";
    // Created when missing.
    static std::string favoritesDirectory();
    // The favourite's name (its file name after the first "_", without the extension); empty for an
    // empty slot.
    static std::string favoriteAtIndex(int slot, int bank = 0);
    static std::string favoritePathAtIndex(int slot, int bank = 0);
    // Applies the slot's preset and makes it current; whether the slot held one. Posts
    // Notifications::Presets::favoriteIndexChanged either way.
    static bool loadFavoriteAtIndex(int slot, int bank = 0);
    // Stores the current state in the slot, named by the last preset name (else "User <slot + 1>"); the
    // new file is written before the slot's old one is removed.
    static void saveFavoriteAtIndex(int slot, int bank = 0);
    static int getCurrentFavoriteIndex();
    static void storeLastSelectedFavorite(int slot);

    // Turns an older single file of user presets (Documents/base name".xml") and of favourites
    // (Application Support/base name".xml") into the folder layouts, then moves it aside to
    // Documents/base name"_backup.xml" so it converts once. Silent: what cannot be done is skipped. A name
    // that cannot stand as one file name is skipped (the backup keeps it); two presets of one name in a
    // category both stay, the later one under a numbered name.
    static void convertOldUserPresets(const std::string& baseName);
    static void convertOldUserFavorites(const std::string& baseName);

    PresetsManager() = default;
    ~PresetsManager();
    PresetsManager(const PresetsManager&) = delete;
    PresetsManager& operator=(const PresetsManager&) = delete;

    // Rebuilds the pack list from the disk, fills the favourites and observes the MIDI preset
    // notifications.
    void init();
    // Seeds an empty favourites folder from the edition's factory favourites (unless an older favourites
    // file waits to be converted) and reads the current slot.
    void loadFavorites();
    void postFavoriteLoadedNotification();
    void postFavoriteIndexChangedNotification();
    // The MIDI reactions: the next (previous) slot holding a favourite, and the slot a program names.
    void midiPresetNextObserver();
    void midiPresetBackObserver();
    void midiProgramChangeObserver(const Platform::Notification& notification);
    void setDelegate(PresetsManagerDelegate* newDelegate) { delegate = newDelegate; }
    PresetsManagerDelegate* presetsDelegate() const { return delegate; }

    void updateFactoryPacks();
    const std::vector<std::string>& factoryPacks() const { return packs; }
    void setFactoryPacks(std::vector<std::string> newPacks) { packs = std::move(newPacks); }
    // Indices are positions in the lists these give; outside them the lists are empty.
    std::vector<std::string> categoriesForFactoryPack(int pack) const;
    std::vector<std::string> presetsForFactoryPack(int pack, int category) const;
    // The factory preset's file; empty for an index outside the lists.
    std::string factoryPresetPath(int preset, int category, int pack) const;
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
    // "%03d_" of the slot number, the name and ".xml".
    static std::string favoriteFileName(int number, const std::string& name);
    // The name at a position of a listing; empty outside it.
    static std::string nameAt(const std::vector<std::string>& names, int index);
    static std::string userPresetPath(int category, const std::string& name);

    // Loads the first slot holding a favourite from current + step on, wrapping, each slot tried once.
    void loadNearestFavorite(int step);
    void favoriteLoadedByMidi(int slot);

    PresetsManagerDelegate* delegate = nullptr;
    std::vector<std::string> packs;
    std::vector<int> observerTokens;
};
