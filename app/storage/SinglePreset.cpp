#include "app/storage/SinglePreset.h"

#include "dsp/engine/ModelBase.h"
#include "dsp/engine/PresetSource.h"
#include "dsp/engine/RigSection.h"
#include "platform/base/FileUtilities.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace
{
// The rig section an "id" names, byte for byte; -1 for none.
int sectionNamed(const std::string& id)
{
    for (int s = 0; s < RigSection::count; ++s)
        if (RigSection::names[size_t(s)] == id) return s;
    return -1;
}

// A parameter's "value": its whole text between blanks as a number; NaN when it is missing or no number,
// so that it is reported and left out rather than read as 0.
float valueOf(const XmlUtils::Node& param)
{
    const XmlUtils::Node* value = param.findChild("value");
    if (value == nullptr) return std::numeric_limits<float>::quiet_NaN();
    constexpr const char* blanks = " \t\n\r\f\v";
    const std::string& text = value->text;
    const size_t first = text.find_first_not_of(blanks);
    const size_t last = text.find_last_not_of(blanks);
    if (first == std::string::npos) return std::numeric_limits<float>::quiet_NaN();
    const char* begin = text.data() + first + (text[first] == '+' ? 1 : 0);
    const char* end = text.data() + last + 1;
    float number = 0.0f;
    const auto [stop, error] = std::from_chars(begin, end, number);
    return error == std::errc() && stop == end ? number : std::numeric_limits<float>::quiet_NaN();
}

// "count" values, from the "param" children in document order; missing ones stay 0. No model has more
// parameter ids than a model's slots, so a larger count is cut there before it sizes anything.
PresetRecord recordOf(const XmlUtils::Node& section)
{
    PresetRecord record;
    record.code = section.getChildText("stompamp");
    const int count = std::clamp(section.getChildInt("count"), 0, Models::ModelBase::parameterSlots);
    record.values.assign(size_t(count), 0.0f);
    if (const XmlUtils::Node* params = section.findChild("params"))
    {
        std::vector<XmlUtils::Node*> list;
        params->findChildren("param", list);
        for (size_t i = 0; i < list.size() && i < record.values.size(); ++i)
            record.values[i] = valueOf(*list[i]);
    }
    return record;
}

// Every declared id's value at its own position: a model whose ids have gaps is written whole.
void writeParameters(XmlUtils::Node& section, const Models::ModelBase& model)
{
    int count = 0;
    for (int position = 0; position < model.parameterCount(); ++position)
        count = std::max(count, model.parameterIdAt(position) + 1);
    std::vector<float> values(size_t(count), 0.0f);
    for (int position = 0; position < model.parameterCount(); ++position)
    {
        const int id = model.parameterIdAt(position);
        if (id >= 0) values[size_t(id)] = model.parameterValue(id);
    }
    section.setChildInt("count", count);
    XmlUtils::Node* params = section.addChild("params");
    for (const float value : values)
        params->addChild("param")->setChildFloat("value", value);
}
} // namespace

std::unique_ptr<XmlUtils::Node> SinglePreset::loadFile(const std::string& path)
{
    std::string text;
    readFileToString(path, text);
    auto element = XmlUtils::parse(text);
    if (element != nullptr && element->name != "singlepreset") element.reset();
    readXml(element.get());
    return element;
}

void SinglePreset::readXml(const XmlUtils::Node* element)
{
    if (element == nullptr) return;
    version = element->getChildFloat("version");
    name = element->getChildText("name");
    valid = element->getChildInt("valid");
    const XmlUtils::Node* list = element->findChild("sections");
    if (list == nullptr) return;
    std::vector<XmlUtils::Node*> entries;
    list->findChildren("section", entries);
    for (const XmlUtils::Node* entry : entries)
        if (const int s = sectionNamed(entry->getChildText("id")); s >= 0) sections[size_t(s)] = recordOf(*entry);
}

std::unique_ptr<XmlUtils::Node> SinglePreset::createXml(const PresetSource& source)
{
    auto element = std::make_unique<XmlUtils::Node>("singlepreset");
    writeXml(*element, "", source);
    return element;
}

void SinglePreset::writeXml(XmlUtils::Node& element, const std::string& presetName, const PresetSource& source)
{
    element.setChildText("name", presetName);
    element.setChildInt("valid", 1);
    element.setChildFloat("version", currentVersion);
    XmlUtils::Node* list = element.addChild("sections");
    for (int s = 0; s < source.sectionCount(); ++s)
    {
        XmlUtils::Node* section = list->addChild("section");
        section->setChildText("id", s < RigSection::count ? std::string(RigSection::names[size_t(s)]) : std::string());
        const Models::ModelBase* model = source.modelInSection(s);
        if (model == nullptr) continue;
        section->setChildText("stompamp", source.modelCode(source.modelIndexInSection(s), s));
        writeParameters(*section, *model);
    }
}

bool SinglePreset::saveFile(const XmlUtils::Node& tree, const std::string& path)
{
    return writeStringToFile(tree.toString(), path);
}
