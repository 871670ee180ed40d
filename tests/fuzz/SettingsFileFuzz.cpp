// libFuzzer target: any bytes as the user-defaults file. The store reads what it can (or moves the file
// aside), answers every kind of read, and writes its values; a store made from what it wrote must hold the
// same values and write the same bytes.
#include "platform/services/UserDefaults.h"
#include "tests/fuzz/FuzzScratch.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace
{
const std::filesystem::path& fuzzFolder()
{
    static const FuzzScratch folder("vantor-fuzz-settings");
    return folder.path;
}

std::string contents(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Reads the key in every way the callers do.
void readAllWays(const Platform::UserDefaults& store, const std::string& key)
{
    (void)store.objectForKey(key);
    (void)store.boolForKey(key);
    (void)store.integerForKey(key);
    (void)store.doubleForKey(key);
    (void)store.stringForKey(key);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto given = fuzzFolder() / "defaults.xml";
    const auto saved = fuzzFolder() / "saved.xml";
    const auto again = fuzzFolder() / "again.xml";
    std::error_code error;
    std::filesystem::remove(fuzzFolder() / "defaults.xml.unreadable", error);
    std::ofstream(given, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));

    Platform::UserDefaults store(given.string());
    for (const char* key : {"levelOut", "settingMidiChannel", "autoSleep", "lastSelectedFavorite", ""})
        readAllWays(store, key);
    // The store writes every value it read once it has a change to write.
    store.set("fuzzWritten", std::int64_t(1));
    if (!store.synchronize()) return 0;
    std::filesystem::copy_file(given, saved, std::filesystem::copy_options::overwrite_existing, error);

    // What it wrote reads back: rewritten with the same change, it gives the same bytes.
    std::filesystem::copy_file(saved, again, std::filesystem::copy_options::overwrite_existing, error);
    Platform::UserDefaults reread(again.string());
    if (reread.integerForKey("fuzzWritten") != 1) std::abort();
    reread.set("fuzzWritten", std::int64_t(2));
    reread.set("fuzzWritten", std::int64_t(1));
    if (!reread.synchronize() || contents(again) != contents(saved)) std::abort();
    return 0;
}
