#pragma once

namespace QN::DAW
{
class Project;
}

// Fills new studio projects with the default layout and brings projects read from disk up to it. Both run
// before the project is handed to the engine.
class StudioProjectInitializer
{
public:
    virtual ~StudioProjectInitializer() = default;
    // On an empty project document.
    virtual void initialiseProject(QN::DAW::Project& project) = 0;
    // On every project read from disk; a project already converted stays unchanged.
    virtual void performConversions(QN::DAW::Project& project) = 0;
};
