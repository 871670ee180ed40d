#pragma once

#include "platform/base/ScopedObservers.h"

#include <functional>
#include <string>

// Mixes the current project down to a file through the studio manager, with the progress panel: for a
// bounce the written file is announced ("bounceToTrackExportEndedNotification" with its path) for the
// main screen to put on track 1; for a share the file is copied where the user says. A project with
// nothing to mix is refused with an alert. Main thread only.
class ProjectExporter
{
public:
    enum class Type
    {
        bounce = 1,
        share = 2,
    };
    // Asks the user where a shared mix goes and hands the chosen path on (an empty one drops the share).
    using DestinationChooser = std::function<void(const std::string& suggestedName,
                                                  std::function<void(const std::string& path)> chosen)>;

    ProjectExporter();

    void setExportType(Type type) { exportType = type; }
    Type type() const { return exportType; }
    // The chooser of shares; a file dialog unless set.
    void setDestinationChooser(DestinationChooser chooser) { destination = std::move(chooser); }
    // Stops the transport if it plays and starts the mixdown; false when nothing started.
    bool doExport();
    bool isExporting() const { return exporting; }
    // Where the last share was written; empty before.
    const std::string& sharedPath() const { return lastShared; }

private:
    void exportEnded();
    void share(const std::string& mix);

    Type exportType = Type::bounce;
    DestinationChooser destination;
    bool exporting = false;
    std::string lastShared;
    Platform::ScopedObservers observers;
};
