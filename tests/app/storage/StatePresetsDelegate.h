#pragma once

#include "app/storage/PresetsManager.h"

#include <string>
#include <vector>

// A preset manager delegate for the tests: it keeps the names of the presets it applies, and every state it
// saves is a tree naming its own number ("state1", "state2", ...).
struct StatePresetsDelegate final : PresetsManagerDelegate
{
    bool presetsManagerApplyPreset(const SinglePreset& preset, const XmlUtils::Node* tree, bool) override
    {
        applied.push_back(preset.name);
        return tree != nullptr;
    }
    std::unique_ptr<XmlUtils::Node> presetsManagerSaveCurrentStateToXmlNode(SinglePreset&) override
    {
        auto tree = std::make_unique<XmlUtils::Node>("singlepreset");
        tree->setChildText("name", "state" + std::to_string(++states));
        return tree;
    }
    int presetsManagerModelIndexInPreset(const SinglePreset&, int) override { return -1; }

    // The text of the saved state with that number.
    static std::string state(int n)
    {
        return "<singlepreset><name>state" + std::to_string(n) + "</name></singlepreset>";
    }

    std::vector<std::string> applied;
    int states = 0;
};
