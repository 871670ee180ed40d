#include "app/storage/PresetsManager.h"

bool PresetsManager::loadFromFile(const std::string& path, bool updateAsync)
{
    if (delegate == nullptr) return false;
    SinglePreset preset;
    const auto tree = preset.loadFile(path);
    return delegate->presetsManagerApplyPreset(preset, tree.get(), updateAsync);
}

bool PresetsManager::saveToFile(const std::string& path)
{
    if (delegate == nullptr) return false;
    SinglePreset blank;
    const auto tree = delegate->presetsManagerSaveCurrentStateToXmlNode(blank);
    return tree != nullptr && SinglePreset::saveFile(*tree, path);
}

int PresetsManager::modelIndexForPresetFile(const std::string& path, int section)
{
    SinglePreset preset;
    const auto tree = preset.loadFile(path);
    return delegate != nullptr ? delegate->presetsManagerModelIndexInPreset(preset, section) : -1;
}
