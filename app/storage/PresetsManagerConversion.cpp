// The conversion of the older single-file user presets and favourites into the folder layouts.
#include "app/storage/PresetsManager.h"

#include "app/storage/FileManager.h"
#include "app/storage/PathString.h"
#include "platform/base/FileUtilities.h"

#include <filesystem>

namespace
{
// The older file's document element when it parses and is older than the folder layouts.
std::unique_ptr<XmlUtils::Node> olderDocument(const std::string& path)
{
    std::string text;
    readFileToString(path, text);
    auto document = XmlUtils::parse(text);
    if (document == nullptr || document->getChildFloat("version") >= SinglePreset::currentVersion)
        return nullptr;
    return document;
}

// Into Documents, made when missing (the favourites may be converted before anything else made it).
void moveToBackup(const std::string& path, const std::string& baseName)
{
    std::error_code error;
    std::filesystem::create_directories(FileManager::appDocumentsPath(), error);
    movePathWithoutReplacing(path, FileManager::pathInAppDocuments(baseName + "_backup.xml"));
}

// The file for a preset of that name in the folder: the name itself, or "name 2", "name 3"... when a
// preset converted earlier took it.
std::string freePresetPath(const std::string& folder, const std::string& name)
{
    std::string path = folder + "/" + name + ".xml";
    for (int n = 2; pathExists(path); ++n)
        path = folder + "/" + name + " " + std::to_string(n) + ".xml";
    return path;
}

void convertCategory(const XmlUtils::Node& category)
{
    const std::string name = category.getChildText("name");
    if (!isPlainFileName(name)) return;
    const std::string folder = PresetsManager::userPresetsDirectory() + "/" + name;
    if (!makeDirectory(folder)) return;
    const XmlUtils::Node* presets = category.findChild("presets");
    std::vector<XmlUtils::Node*> items;
    if (presets != nullptr) presets->findChildren("item", items);
    for (const XmlUtils::Node* item : items)
    {
        const std::string presetName = item->getChildText("name");
        const XmlUtils::Node* data = item->findChild("data");
        const XmlUtils::Node* preset = data != nullptr ? data->findChild("singlepreset") : nullptr;
        if (isPlainFileName(presetName) && preset != nullptr)
            writeStringToFile(preset->toString(), freePresetPath(folder, presetName));
    }
}
} // namespace

void PresetsManager::convertOldUserPresets(const std::string& baseName)
{
    const std::string old = FileManager::pathInAppDocuments(baseName + ".xml");
    std::error_code error;
    std::filesystem::create_directories(userPresetsDirectory(), error);
    if (!pathExists(old)) return;
    const auto document = olderDocument(old);
    const XmlUtils::Node* categories = document != nullptr ? document->findChild("categories") : nullptr;
    std::vector<XmlUtils::Node*> items;
    if (categories != nullptr) categories->findChildren("item", items);
    for (const XmlUtils::Node* category : items)
        convertCategory(*category);
    moveToBackup(old, baseName);
}

void PresetsManager::convertOldUserFavorites(const std::string& baseName)
{
    const std::string old = FileManager::pathInAppPrivate(baseName + ".xml");
    if (!pathExists(old)) return;
    const std::string folder = favoritesDirectory();
    if (const auto document = olderDocument(old))
    {
        for (int n = 0;; ++n)
        {
            const XmlUtils::Node* favorite = document->findChild("favorite" + std::to_string(n));
            if (favorite == nullptr) break;
            const std::string name = favorite->getChildText("name");
            const XmlUtils::Node* preset = favorite->findChild("singlepreset");
            if (preset != nullptr && isPlainFileName(name))
                writeStringToFile(preset->toString(), folder + "/" + favoriteFileName(n, name));
        }
    }
    moveToBackup(old, baseName);
}
