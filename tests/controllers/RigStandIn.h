/*
 * Gives controller tests a SectionSource of eight models whose values they write with set() and
 * the code under test reads through currentModel(). Parameter names carry the id and the section,
 * so "p5s2" in an expectation tells where an association points.
 */
#pragma once

#include "dsp/engine/SectionSource.h"
#include "tests/dsp/engine/QuietModel.h"

#include <array>
#include <memory>
#include <string>

// A rig of plain values: every section holds model 79 with parameters 0..7 named "p<id>s<section>", of
// which 4..7 are switches and 5 is the bypass, unless told otherwise.
class RigStandIn final : public SectionSource
{
public:
    RigStandIn()
    {
        for (int s = 0; s < int(sections.size()); ++s)
            sections[size_t(s)] = std::make_unique<Model>(s);
    }
    const Models::ModelBase* currentModel(Section section) const override
    {
        // An index outside 0 to 7 gives null, as an absent model would. The two setters below make
        // no such check and need a valid section.
        const int s = index(section);
        return s >= 0 && s < int(sections.size()) ? sections[size_t(s)].get() : nullptr;
    }
    void setModel(int section, int model) { sections[size_t(section)]->setModelIndex(model); }
    void set(ParameterRef parameter, float value)
    {
        sections[size_t(index(parameter.section))]->setParameterNormalized(parameter.id.value, value);
    }

private:
    class Model final : public QuietModel
    {
    public:
        explicit Model(int section)
        {
            setModelIndex(79);
            for (int id = 0; id < int(names.size()); ++id)
                names[size_t(id)] = "p" + std::to_string(id) + "s" + std::to_string(section);
            // A second loop, after the names are complete: the parameters are given c_str()
            // pointers into the array, which is not changed again and lives as long as the model.
            for (int id = 0; id < int(names.size()); ++id)
                if (id >= 4)
                    addSwitchParameter(id, names[size_t(id)].c_str(), 0.0f);
                else
                    addKnobParameter(id, names[size_t(id)].c_str(), "%02.1f", Models::kindLinear, 0.0f, 0.0f,
                                     10.0f, 0.0f, 1.0f);
        }
        std::string_view name() const override { return "stand-in"; }
        int bypassParameterId() const override { return 5; }

    private:
        std::array<std::string, 8> names;
    };
    std::array<std::unique_ptr<Model>, 8> sections;
};
