// vantor models: every row of the model catalogue, and the parameters of every built model.
#include "cli/Command.h"

#include "dsp/engine/ModelFactories.h"

#include <cstdio>

namespace
{
constexpr const char* usage =
    "usage: vantor models\n"
    "  lists every effect and amp model of the catalogue by index, and each built model's parameters by id\n"
    "  with their defaults and ranges in the units they show";

void printParameters(const Models::ModelRow& row)
{
    // Ids, descriptors and shown texts come from a live model rather than from its row, so one is
    // made just for this listing.
    const auto model = row.make(row);
    model->create();
    // displayText below is given no value, only an id, so it shows the model's current one: the
    // reset comes first to make it match the printed default.
    model->resetAllParametersToDefault();
    const int count = model->parameterCount();
    if (count == 0) std::puts("      (no parameters)");
    for (int position = 0; position < count; ++position)
    {
        // Positions run from 0 to count - 1, while ids are the model's own numbers and need not
        // follow them. The id is what --set accepts.
        const int id = model->parameterIdAt(position);
        const Models::ParameterDescriptor d = model->parameterDescriptor(id);
        std::printf("      id %d \"%s\": default %g, range %g..%g, shows \"%s\"\n", id, d.name,
                    double(d.defaultValue), double(d.displayMin), double(d.displayMax),
                    model->displayText(id).c_str());
    }
    // Pairs with create() above and comes after the last question put to the model.
    model->destroyKernel();
}

void printRow(int index, const Models::ModelRow& row)
{
    std::printf("  %2d  %-28s %s\n", index, row.typeName, row.isBuilt() ? "built" : "not built");
    if (row.isBuilt()) printParameters(row);
}

// `entry` is the catalogue's lookup, passed as a function so that one loop serves both the effect
// and the amp table; it is asked for indices 0 to count - 1.
void printTable(const char* title, int count, const Models::ModelRow& (*entry)(int))
{
    int built = 0;
    std::printf("%s models:\n", title);
    for (int index = 0; index < count; ++index)
    {
        printRow(index, entry(index));
        built += entry(index).isBuilt() ? 1 : 0;
    }
    std::printf("  %d of %d %s models built\n\n", built, count, title);
}

int runModels(const std::vector<std::string>& args)
{
    if (!args.empty()) return cli::usageError("models", cli::refusedWord(args[0]));
    printTable("effect", Models::effectModelCount, &Models::effectModelEntry);
    printTable("amp", Models::ampModelCount, &Models::ampModelEntry);
    std::puts("cabinet model:");
    printRow(0, Models::cabModelEntry());
    return 0;
}

const cli::Registration registration{
    {"models", "list every effect and amp model and its parameters", &runModels, usage}};
} // namespace
