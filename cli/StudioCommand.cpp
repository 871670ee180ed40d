// `vantor studio`: the multitrack recorder's projects, each a folder of the Documents folder. `new NAME`
// creates a project and loads it; `list` prints the projects, one per line: its name and its folder.
#include "cli/Command.h"
#include "daw/Engine.h"
#include "daw/studio/VNStudioCustomNodesFactory.h"
#include "platform/AppFolders.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"
#include "ui/studio/initializer/VNStudioProjectInitializer.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/views/VNStudioViewsFactory.h"

#include <juce_events/juce_events.h>

#include <cstdio>
#include <string>

namespace
{
constexpr const char* usage = "usage: vantor studio new NAME | list";

// The studio manager as the program brings it up, on the user's own defaults; it goes with the command.
class StudioSession
{
public:
    StudioSession()
    {
        QN::DAW::Engine::getInstance()->setup();
        studio.setCustomNodesFactory(std::make_shared<VNStudioCustomNodesFactory>());
        studio.setViewsFactory(std::make_shared<VNStudioViewsFactory>());
        studio.setProjectInitializer(std::make_shared<VNStudioProjectInitializer>());
    }
    ~StudioSession()
    {
        StudioManager::destroyShared();
        QN::DAW::Engine::deleteInstance();
    }
    StudioSession(const StudioSession&) = delete;
    StudioSession& operator=(const StudioSession&) = delete;

    StudioManager& manager() { return studio; }

private:
    juce::ScopedJuceInitialiser_GUI juce;
    // The store of the folders as they are now (the standard store reads them once per process).
    Platform::UserDefaults store{Platform::currentAppFolders().configuration + "/defaults.xml"};
    Platform::RunLoop loop;
    StudioManager& studio = StudioManager::create(store, loop);
};

int newProject(const std::string& name)
{
    StudioSession session;
    if (!session.manager().newProject(name))
    {
        std::fprintf(stderr, "vantor studio: no project can be named '%s' in %s\n", name.c_str(),
                     session.manager().projectsFolder().c_str());
        return 1;
    }
    if (session.manager().isProjectLoaded())
        std::printf("%s\t%s\n", name.c_str(), session.manager().getCurrentProjectWorkingDirectory().c_str());
    else
        std::printf("%s: created, under the name its file could take (see 'vantor studio list')\n", name.c_str());
    return 0;
}

int listProjects()
{
    StudioSession session;
    for (const auto& project : session.manager().projects())
        std::printf("%s\t%s\n", project.name.c_str(), project.directory.c_str());
    return 0;
}

int runStudio(const std::vector<std::string>& args)
{
    if (args.size() == 2 && args[0] == "new") return newProject(args[1]);
    if (args.size() == 1 && args[0] == "list") return listProjects();
    std::fprintf(stderr, "%s\n", usage);
    return 2;
}

const cli::Registration registration{{"studio", "the multitrack recorder's projects (new NAME, list)", &runStudio}};
} // namespace
