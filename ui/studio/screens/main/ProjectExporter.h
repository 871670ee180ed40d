#pragma once

#include "dsp/blocks/audiofile/M4aConverter.h"
#include "platform/base/ScopedObservers.h"
#include "ui/kit/OneShotTimer.h"

#include <functional>
#include <string>

// Mixes the current project down to a WAV file in the Documents folder through the studio manager, behind
// the progress panel with its Cancel button: for a bounce the written file is announced
// ("bounceToTrackExportEndedNotification" with its path) for the main screen to put on track 1; for a
// share it is compressed to M4A in the temporary folder (behind the panel again) and the M4A copy is
// written where the user says. A project with nothing to mix is refused with an alert. A cancelled
// mixdown or conversion announces and writes nothing further. Main thread only.
class ProjectExporter
{
public:
    enum class Type
    {
        none = 0,
        bounce = 1,
        share = 2,
    };
    // The pause between the mixdown's panel closing and the conversion starting.
    static constexpr int conversionDelayMs = 600;
    // Asks the user where a shared mix goes (`title` names the mix, `suggestedName` the file) and hands the
    // chosen path on; an empty one drops the share.
    using DestinationChooser =
        std::function<void(const std::string& title, const std::string& suggestedName,
                           std::function<void(const std::string& path)> chosen)>;

    ProjectExporter();

    void setExportType(Type type) { exportType = type; }
    Type type() const { return exportType; }
    // The chooser of shares; a file dialog unless set.
    void setDestinationChooser(DestinationChooser chooser) { destination = std::move(chooser); }
    // Stops the transport if it plays and starts the mixdown; false when nothing started.
    bool doExport();
    // From the mixdown's start to the conversion's end.
    bool isExporting() const { return exporting; }
    bool isConverting() const { return converter.isRunning(); }
    // Where the last share was written; empty before.
    const std::string& sharedPath() const { return lastShared; }
    // The M4A copy's path for a mixdown: its name with the extension "m4a", in the temporary folder.
    static std::string m4aPathFor(const std::string& mix);
    // "NAME Mix", or "My Mix" for a project without a name.
    static std::string mixTitle(const std::string& projectName);

private:
    void fullMixExportEnded(const Platform::Notification& notification);
    void proceedWithTask(const std::string& mix);
    void convertSongToM4a(const std::string& mix);
    void conversionEnded(const Platform::Notification& notification);
    void share(const std::string& m4a);
    void cancelled();
    float progress() const;

    Type exportType = Type::bounce;
    DestinationChooser destination;
    bool exporting = false;
    std::string lastShared;
    std::string encoding; // the copy being compressed
    M4aConverter converter;
    OneShotTimer conversionDelay;
    // Each observed only while the exporter waits for it.
    Platform::ScopedObservers mixdownEnd, conversionEnd;
};
