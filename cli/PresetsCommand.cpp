// vantor presets: the factory and user preset library; show, save and delete presets.
#include "cli/Command.h"
#include "cli/PresetLibrary.h"
#include "cli/RigOptions.h"
#include "cli/RigRender.h"

#include "app/storage/PathString.h"
#include "app/storage/PresetsManager.h"
#include "dsp/engine/ModelFactories.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace
{
constexpr const char* usage =
    "usage: vantor presets\n"
    "       vantor presets show NAME\n"
    "       vantor presets save NAME [--category NAME] [--force] [rig options of vantor render]\n"
    "       vantor presets delete NAME\n"
    "  NAME      a preset's name; a name that presets share is refused: then factory/NAME or user/NAME,\n"
    "            or within one library factory/CATEGORY/NAME or user/CATEGORY/NAME, as the listing shows\n"
    "            (render --preset NAME alike)\n"
    "  --force   replaces the user preset of that name in the category\n"
    "  delete    removes a user preset; factory presets cannot be deleted";

int usageError(const std::string& reason)
{
    return cli::usageError("presets", reason);
}

int failure(const char* verb, const std::string& reason)
{
    std::fprintf(stderr, "vantor presets %s: %s\n", verb, reason.c_str());
    return 1;
}

// Each preset on a line; a preset whose name others share shows the name that picks it.
void printLibrary()
{
    // Both libraries are read at once because qualifiedName needs every preset to tell whether a
    // name is shared.
    const auto all = cli::libraryPresets();
    for (const bool factory : {true, false})
    {
        const std::string folder =
            factory ? PresetsManager::factoryPresetsDirectory() : PresetsManager::userPresetsDirectory();
        std::printf("%s presets (%s):\n", factory ? "factory" : "user", folder.c_str());
        for (const cli::LibraryPreset& preset : all)
        {
            if (preset.factory != factory) continue;
            const std::string where = factory ? preset.pack + " / " + preset.category : preset.category;
            // A name nobody shares comes back unchanged and gets no mark. With a 'Clean' in both
            // libraries, the user's line ends in '(name shared: user/Clean)'.
            const std::string qualified = cli::qualifiedName(preset, all);
            const std::string mark = qualified == preset.name ? "" : "   (name shared: " + qualified + ")";
            std::printf("  %s / %s%s\n", where.c_str(), preset.name.c_str(), mark.c_str());
        }
    }
}

// Each section's model and its settings as the model shows them, after the preset is applied to the
// rig render starts from.
int show(const std::string& name)
{
    std::string error;
    const auto preset = cli::findPreset(name, error);
    // The name is settled before the core starts, so a wrong name costs no engine start.
    if (!preset) return usageError(error);
    const auto core = cli::startOfflineCore(48000.0, 256, true, false);
    // The path goes in, not the name: an existing file is taken as given, so a shared name cannot
    // be refused here after findPreset settled it.
    if (!cli::applyNamedPreset(*core, preset->path, error)) return failure("show", error);
    std::printf("%s (%s preset, %s)\n", preset->name.c_str(), preset->factory ? "factory" : "user",
                preset->path.c_str());
    const DspBridge& rig = core->dspBridge();
    for (int s = 0; s < RigSection::count; ++s)
    {
        const Models::ModelBase* model = rig.modelInSection(s);
        const std::string section(RigSection::name(s));
        // The empty index counts only in effect slots. An amp or cabinet whose index happens to
        // equal it is still listed as a model.
        if (model == nullptr ||
            (s != RigSection::amp && s != RigSection::cab && model->modelIndex() == Models::emptyEffectIndex))
        {
            std::printf("  %s: empty\n", section.c_str());
            continue;
        }
        const char* kind = s == RigSection::amp ? "amp" : s == RigSection::cab ? "cabinet" : "effect";
        std::printf("  %s: %s (%s %d)\n", section.c_str(), std::string(model->name()).c_str(), kind,
                    model->modelIndex());
        for (int position = 0; position < model->parameterCount(); ++position)
        {
            // Positions only give the order of listing; descriptor and text are looked up by the
            // id found there.
            const int id = model->parameterIdAt(position);
            std::printf("      %s: %s\n", model->parameterDescriptor(id).name,
                        model->displayText(id).c_str());
        }
    }
    return 0;
}

// The index of the user category, made when missing; -1 after the manager said why it cannot be.
int userCategoryIndex(const std::string& name)
{
    if (!PresetsManager::userCategoryExists(name) && !PresetsManager::saveUserCategory(name)) return -1;
    // Read after the category may have been made, so that a new one is in the list. The result is
    // a position in this list, which saveUserPreset takes as the category.
    const auto categories = PresetsManager::userCategories();
    const auto found = std::find(categories.begin(), categories.end(), name);
    return found == categories.end() ? -1 : int(found - categories.begin());
}

// Takes a flag out of the arguments; whether it was there.
bool takeFlag(std::vector<std::string>& args, const std::string& flag)
{
    const auto found = std::find(args.begin(), args.end(), flag);
    if (found == args.end()) return false;
    // Only the first occurrence goes: of two --force words the second stays for the rig parser.
    args.erase(found);
    return true;
}

// Takes its own options out of its copy of the arguments, so that the rig parser sees only the
// name and the rig options, then refuses a taken name before the work of building the rig. The rig
// must be built before it can be stored, and a missing category is made only after that, so a
// refused rig leaves no new category behind.
int save(std::vector<std::string> args)
{
    std::string category = cli::defaultUserCategory;
    for (auto it = args.begin(); it != args.end(); ++it)
        if (*it == "--category" && it + 1 != args.end())
        {
            // The value is copied before both words are erased, and the loop ends because erasing
            // invalidates its iterators. 'Lead --category Live --force' leaves 'Lead --force'. A
            // --category with no word after it is left for the rig parser.
            category = *(it + 1);
            args.erase(it, it + 2);
            break;
        }
    const bool force = takeFlag(args, "--force");
    cli::RigOptions options;
    options.command = "presets save";
    // The 1 asks for a single plain word, which is the preset's name here, not a file.
    if (!cli::parseRigArguments(args, 1, options)) return 2;
    const std::string& name = options.files[0];
    const bool plain = isPlainFileName(name) && isPlainFileName(category);
    const std::string path = PresetsManager::userPresetsDirectory() + "/" + category + "/" + name + ".xml";
    std::error_code missing;
    const bool replaces = plain && std::filesystem::exists(path, missing);
    if (replaces && !force)
        return failure("save", "'" + name + "' is already a user preset in '" + category +
                                   "'; use --force to replace it");
    const auto core = cli::startOfflineCore(48000.0, options.blockSize, !options.empty, true);
    if (!cli::buildRig(*core, options)) return 2;

    // The preset is stored through the core's preset bridge, once older user presets are converted.
    core->waitForConversions();
    const int index = userCategoryIndex(category);
    // A replaced preset is written over its own file; a new one goes by category index. An index
    // of -1 stops both.
    const bool saved = index >= 0 && (replaces ? PresetsManager::shared()->saveToFile(path)
                                               : PresetsManager::saveUserPreset(name, index));
    if (!saved && !replaces && std::filesystem::exists(path, missing))
        return failure("save", "'" + name + "' was not saved: another save took the name in '" + category +
                                   "' meanwhile; use --force to replace it");
    if (!saved) return failure("save", "'" + name + "' was not saved in '" + category + "'");
    std::printf("saved %s\nrig:\n%s", path.c_str(), cli::describeRig(core->dspBridge()).c_str());
    // The library is read again so that the preset just saved is in it; a count above 1 then means
    // others share the name.
    const auto all = cli::libraryPresets();
    if (cli::presetsNamed(name, all).size() > 1)
        std::fprintf(stderr, "vantor presets save: other presets are named '%s' too; this one is %s\n",
                     name.c_str(), cli::qualifiedName({false, {}, category, name, path}, all).c_str());
    return 0;
}

// Removes the one user preset the name picks; a factory preset stays.
int remove(const std::string& name)
{
    const auto all = cli::libraryPresets();
    std::vector<cli::LibraryPreset> user = cli::presetsNamed(name, all);
    // Looked up before the factory presets are dropped from the list, or the reason for an empty
    // list would be lost.
    const bool anyFactory =
        std::any_of(user.begin(), user.end(), [](const cli::LibraryPreset& p) { return p.factory; });
    std::erase_if(user, [](const cli::LibraryPreset& p) { return p.factory; });
    if (user.empty() && anyFactory)
        return failure("delete", "'" + name + "' is a factory preset; factory presets cannot be deleted");
    if (user.size() != 1)
    {
        // The list holds none or several here, so findPreset fails as well and is called for its
        // reason alone.
        std::string error;
        cli::findPreset(name, error);
        return usageError(error);
    }
    if (!pathRemove(user[0].path)) return failure("delete", "cannot remove " + user[0].path);
    std::printf("deleted %s\n", user[0].path.c_str());
    return 0;
}

int runPresets(const std::vector<std::string>& args)
{
    if (args.empty())
    {
        printLibrary();
        return 0;
    }
    const std::string& verb = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    // save comes first because it takes any number of words after the name, while show and delete
    // take exactly one.
    if (verb == "save") return rest.empty() ? usageError("save expects a NAME") : save(rest);
    if (verb != "show" && verb != "delete") return cli::refuseArguments("presets", args);
    if (rest.size() != 1) return usageError(verb + " takes one NAME (quote a name with spaces)");
    return verb == "show" ? show(rest[0]) : remove(rest[0]);
}

const cli::Registration registration{
    {"presets",
     "list the factory and user presets; show NAME; save NAME [--force] [rig options]: store a rig as a user "
     "preset; delete NAME",
     &runPresets, usage}};
} // namespace
