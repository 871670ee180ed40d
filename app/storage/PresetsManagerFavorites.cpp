// The favourite slots of the preset manager and their MIDI reactions.
#include "app/storage/PresetsManager.h"

#include "app/storage/FileManager.h"
#include "app/storage/PathString.h"
#include "platform/base/FileUtilities.h"
#include "platform/base/Notifications.h"
#include "platform/services/UserDefaults.h"

#include <array>
#include <filesystem>

namespace
{
// The user default that carries the current slot from one run to the next; loadFavorites reads it
// and storeLastSelectedFavorite writes it.
constexpr const char* lastSelectedFavoriteKey = "lastSelectedFavorite";

// The current slot in memory, -1 for none. It is set in loadFavorites, which reads the user
// default, and in storeLastSelectedFavorite, which writes it, so the two stay in step.
int currentSlot = -1;

// Pads to three digits: slot 5 gives "005_", and slot 3 of bank 1, number 131, gives "131_". The
// "_" closes the number, so the prefix "100_" does not match a file of number 1000.
std::string slotPrefix(int number)
{
    std::string prefix;
    formatString(prefix, "%03d_", number);
    return prefix;
}

// The first item of the favourites folder, in listing order, whose name starts with the slot's prefix.
std::string slotFileName(int number)
{
    const std::string prefix = slotPrefix(number);
    for (const std::string& name :
         PresetsManager::fileNamesAtPath(PresetsManager::favoritesDirectory(), false))
        if (name.starts_with(prefix)) return name;
    return {};
}

// A factory favourite's name: "01_Clean.xml" gives "Clean.xml"; a name cut by "_" into more or fewer than
// two parts stays whole.
std::string seededName(const std::string& file)
{
    // A second "_" keeps the whole name: "01_My_Tone.xml" seeded into slot 4 becomes
    // "004_01_My_Tone.xml".
    const size_t cut = file.find('_');
    return cut != std::string::npos && file.find('_', cut + 1) == std::string::npos ? file.substr(cut + 1)
                                                                                    : file;
}
} // namespace

std::string PresetsManager::favoritesDirectory()
{
    const std::string folder = FileManager::pathInAppPrivate("Favorites");
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return folder;
}

std::string PresetsManager::favoriteAtIndex(int slot, int bank)
{
    const std::string file = slotFileName(slot + favoriteSlotCount * bank);
    // Cuts at the first "_" only, the one that ends the prefix, so "005_My_Tone.xml" gives
    // "My_Tone".
    return file.empty() ? std::string() : pathWithoutExtension(file.substr(file.find('_') + 1));
}

std::string PresetsManager::favoritePathAtIndex(int slot, int bank)
{
    const int number = slot + favoriteSlotCount * bank;
    const std::string name = favoriteAtIndex(slot, bank);
    return name.empty() ? std::string() : favoritesDirectory() + "/" + favoriteFileName(number, name);
}

bool PresetsManager::loadFavoriteAtIndex(int slot, int bank)
{
    const std::string path = favoritePathAtIndex(slot, bank);
    // Tells whether the slot has a file, not whether the preset was applied: the answer of
    // loadFromFile is not used.
    const bool held = !path.empty();
    if (held)
    {
        if (shared() != nullptr) shared()->loadFromFile(path, true);
        storeLastSelectedFavorite(slot);
        setLastUserPresetName(favoriteAtIndex(slot));
    }
    if (shared() != nullptr) shared()->postFavoriteIndexChangedNotification();
    return held;
}

void PresetsManager::saveFavoriteAtIndex(int slot, int bank)
{
    const int number = slot + favoriteSlotCount * bank;
    // Looked up before the new file is written, because afterwards two files may carry the slot's
    // prefix and the listing could give either.
    const std::string old = favoritePathAtIndex(slot, bank);
    std::string name = lastUserPresetName();
    // The fallback counts from one: slot 4 becomes "User 5".
    if (!isPlainFileName(name)) formatString(name, "User %d", slot + 1);
    const std::string path = favoritesDirectory() + "/" + favoriteFileName(number, name);
    // The old file goes only after a successful write, so a failed save keeps the earlier
    // favourite. With an unchanged name both paths are equal and the save has already replaced the
    // file; removing it would empty the slot.
    if (shared() != nullptr && shared()->saveToFile(path) && !old.empty() && old != path) pathRemove(old);
    storeLastSelectedFavorite(slot);
    setLastUserPresetName(name);
    if (shared() != nullptr) shared()->postFavoriteIndexChangedNotification();
}

std::string PresetsManager::favoriteFileName(int number, const std::string& name)
{
    return slotPrefix(number) + name + ".xml";
}

int PresetsManager::getCurrentFavoriteIndex()
{
    return currentSlot;
}

void PresetsManager::storeLastSelectedFavorite(int slot)
{
    currentSlot = slot;
    auto& defaults = Platform::UserDefaults::standard();
    defaults.set(lastSelectedFavoriteKey, std::int64_t(slot));
    defaults.synchronize();
}

void PresetsManager::loadFavorites()
{
    const std::string folder = favoritesDirectory();
    const bool olderFileWaits = pathExists(FileManager::pathInAppPrivate("favorites.xml"));
    // is_empty throws for a missing folder, so favoritesDirectory, which creates it, has to run
    // first. Seeding while an older file waits would take slots that convertOldUserFavorites is
    // about to fill.
    if (std::filesystem::is_empty(folder) && !olderFileWaits)
    {
        std::string source = factoryFavoritesDirectory() + "/" + editionPresetPack;
        if (!std::filesystem::is_directory(source))
            source = factoryPresetsDirectory() + "/" + editionPresetPack;
        // Runs on across the categories and counts only ".xml" files: after two presets in the
        // first category, the first one of the second gets "002_".
        int n = 0;
        for (const std::string& category : fileNamesAtPath(source, true))
            for (const std::string& file : fileNamesAtPath(source + "/" + category, false))
                if (pathFileExtension(file) == "xml")
                    copyPathWithoutReplacing(source + "/" + category + "/" + file,
                                             folder + "/" + slotPrefix(n++) + seededName(file));
    }
    // Asks for the object first, so that a stored slot 0 can be told from nothing stored, which
    // gives -1.
    const auto stored = Platform::UserDefaults::standard().objectForKey(lastSelectedFavoriteKey);
    currentSlot =
        stored ? int(Platform::UserDefaults::standard().integerForKey(lastSelectedFavoriteKey)) : -1;
}

void PresetsManager::postFavoriteLoadedNotification()
{
    namespace names = Platform::Notifications;
    Platform::NotificationCenter::shared().post(
        names::Presets::favoriteLoaded,
        Platform::NotificationInfo().set(names::Presets::favoriteIndex, std::int64_t(currentSlot)));
}

void PresetsManager::postFavoriteIndexChangedNotification()
{
    namespace names = Platform::Notifications;
    Platform::NotificationCenter::shared().post(
        names::Presets::favoriteIndexChanged,
        Platform::NotificationInfo().set(names::Presets::favoriteIndex, std::int64_t(currentSlot)));
}

// Called once loadFavoriteAtIndex has succeeded; it adds the favoriteLoaded notification, which
// that method does not post.
void PresetsManager::favoriteLoadedByMidi(int slot)
{
    storeLastSelectedFavorite(slot);
    postFavoriteLoadedNotification();
    postFavoriteIndexChangedNotification();
}

void PresetsManager::loadNearestFavorite(int step)
{
    std::array<bool, favoriteSlotCount> tried{};
    int untried = favoriteSlotCount;
    // Steps through the slots and wraps at both ends. From slot 5 with step 1 the order is 6 to
    // 127, then 0 to 5, so the current slot comes last and a lone favourite is loaded again.
    for (int k = currentSlot + step;;
         k = step > 0 ? (k > favoriteSlotCount - 2 ? 0 : k + 1) : (k < 1 ? favoriteSlotCount - 1 : k - 1))
    {
        // The start can lie outside the array, at 128 after slot 127 or at -2 when going back with
        // no current slot. It is then not marked, and the next step wraps to 0 or 127.
        if (k >= 0 && k < favoriteSlotCount && !tried[size_t(k)])
        {
            tried[size_t(k)] = true;
            --untried;
        }
        if (loadFavoriteAtIndex(k)) return favoriteLoadedByMidi(k);
        // Tested after the load, so the last untried slot still gets its turn. Without favourites
        // the loop ends here and the current slot is unchanged.
        if (untried == 0) return;
    }
}

void PresetsManager::midiPresetNextObserver()
{
    loadNearestFavorite(1);
}

void PresetsManager::midiPresetBackObserver()
{
    loadNearestFavorite(-1);
}

void PresetsManager::midiProgramChangeObserver(const Platform::Notification& notification)
{
    const auto value = notification.userInfo.get(Platform::Notifications::Midi::program);
    if (!value) return;
    const int program = int(*value);
    // The program number is used directly as a slot of bank 0. An empty slot leaves the current
    // one as it was.
    if (loadFavoriteAtIndex(program)) favoriteLoadedByMidi(program);
}
