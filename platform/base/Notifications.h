#pragma once

#include "platform/base/NotificationKey.h"
#include "platform/base/NotificationName.h"

#include <array>
#include <cstdint>
#include <string>

// Every notification of the system and the keys of its user info, grouped by the part that posts it.
// Posters and observers name only these constants; the strings are the ones settings and other apps may
// already know, so they never change. A notification without a "user info" line carries none.
namespace Platform::Notifications
{

// The rig engine's adapters (dsp/engine).
namespace Engine
{
inline constexpr NotificationName bufferSizeChanged{"engineBufferSizeChangedNotification"};
inline constexpr NotificationName routeChanged{"engineRouteChangedNotification"};
inline constexpr NotificationName interAppChanged{"engineInterAppChangedNotification"};
// User info: accelerometerStatus.
inline constexpr NotificationName accelerometerChanged{"engineAccelerometerChangedNotification"};
// These two are also posted by the core when the user changes the setting.
inline constexpr NotificationName monitorSettingChanged{"monitorSettingChangedNotification"};
inline constexpr NotificationName noFeedbackSettingChanged{"noFeedbackSettingChangedNotification"};
// User info: sectionIndex.
inline constexpr NotificationName modelLoaded{"engineModelLoadedNotification"};
// User info: sectionIndex, parameter.
inline constexpr NotificationName modelParameterChanged{"modelParameterChangedNotification"};
inline constexpr NotificationName presetApplied{"enginePresetAppliedNotification"};

inline constexpr NotificationKey<int64_t> sectionIndex{"sectionIndex"};
inline constexpr NotificationKey<int64_t> parameter{"parameter"};
// Whether tilt control wants the accelerometer.
inline constexpr NotificationKey<bool> accelerometerStatus{"accelerometerstatus"};
} // namespace Engine

// The audio layer and its Inter-App Audio host (dsp/engine/io): the host's transport changed.
namespace AudioIO
{
inline constexpr NotificationName transportStateChanged{"kTransportStateChangedNotification"};
} // namespace AudioIO

// The everyday tuner (dsp/engine/tuners): switched on or off.
namespace Tuner
{
inline constexpr NotificationName activation{"tunerActivationNotification"};
} // namespace Tuner

// The mixdown compressor (dsp/blocks/audiofile).
namespace Converter
{
// User info: songPath, the written file.
inline constexpr NotificationName fullMixConversionEnded{"fullMixConversioneEndedNotification"};

inline constexpr NotificationKey<std::string> songPath{"songPath"};
} // namespace Converter

// The looper (tools/looper).
namespace Looper
{
inline constexpr NotificationName active{"looperActiveNotification"};
// User info: track, the cleared track.
inline constexpr NotificationName cleared{"looperClearedNotification"};
inline constexpr NotificationName changed{"looperChangedNotification"};
inline constexpr NotificationName tempoChanged{"looperTempoChangedNotification"};

inline constexpr NotificationKey<int64_t> track{"index"};
} // namespace Looper

// The song player's copy of a song onto a recorder track (tools/songplayer).
namespace SongPlayer
{
// User info: Converter::songPath, the copy; trackIndex, the recorder track.
inline constexpr NotificationName copySongFromPlayer{"copySongFromPlayerNotification"};

inline constexpr NotificationKey<int64_t> trackIndex{"trackIndex"};
} // namespace SongPlayer

// The Wi-Fi song transfer's uploads (app/storage/transfer), posted on the main queue.
namespace WebImport
{
inline constexpr NotificationName uploadStarted{"UploadStarted"};
// User info: percentage.
inline constexpr NotificationName uploadPercentage{"UploadPercentage"};
inline constexpr NotificationName uploadEnded{"UploadEnded"};
// User info: filePath, the file in the songs folder; fileName, the name it was sent under (the file in the
// songs folder has another when uploads of one name came together).
inline constexpr NotificationName uploadSuccessful{"UploadSuccessful"};
inline constexpr NotificationName newFileUploaded{"NewFileUploaded"};

inline constexpr NotificationKey<double> percentage{"percentage"};
inline constexpr NotificationKey<std::string> filePath{"filePath"};
inline constexpr NotificationKey<std::string> fileName{"fileName"};
} // namespace WebImport

// The MIDI binding (controllers).
namespace Midi
{
inline constexpr NotificationName peripheralChange{"midiPeripheralChangeNotification"};
// A program change arrived on the receive channel. User info: program.
inline constexpr NotificationName programChange{"midiProgramChangeNotification"};

// The learned global commands. The studio's three are also posted by the core's Audiobus triggers.
inline constexpr NotificationName presetNextTrigger{"midiSettingPresetNextTrigger"};
inline constexpr NotificationName presetBackTrigger{"midiSettingPresetBackTrigger"};
inline constexpr NotificationName tunerStateTrigger{"midiSettingTunerStateTrigger"};
inline constexpr NotificationName studioPlayTrigger{"midiSettingStudioPlayTrigger"};
inline constexpr NotificationName studioRecordTrigger{"midiSettingStudioRecordTrigger"};
inline constexpr NotificationName studioRewindTrigger{"midiSettingStudioRewindTrigger"};
inline constexpr NotificationName bankBackTrigger{"midiSettingBankBackTrigger"};
inline constexpr NotificationName bankNextTrigger{"midiSettingBankNextTrigger"};
inline constexpr NotificationName boardModeTrigger{"midiSettingBoardModeTrigger"};
inline constexpr NotificationName looperTrack0Trigger{"midiSettingLooperTrack0Trigger"};
inline constexpr NotificationName looperTrack1Trigger{"midiSettingLooperTrack1Trigger"};
inline constexpr NotificationName looperTrack2Trigger{"midiSettingLooperTrack2Trigger"};
inline constexpr NotificationName looperTrack3Trigger{"midiSettingLooperTrack3Trigger"};
// The trigger of each global command, by command number.
inline constexpr std::array commandTriggers{
    presetNextTrigger,   presetBackTrigger,   tunerStateTrigger,  studioPlayTrigger, studioRecordTrigger,
    studioRewindTrigger, bankBackTrigger,     bankNextTrigger,    boardModeTrigger,  looperTrack0Trigger,
    looperTrack1Trigger, looperTrack2Trigger, looperTrack3Trigger};

// The program number.
inline constexpr NotificationKey<int64_t> program{"value"};

// A learn of a parameter or of a global control started, succeeded (a control was bound) or was cancelled.
inline constexpr NotificationName guiLearnStarted{"midiGuiLearnStarted"};
inline constexpr NotificationName guiLearnSuccess{"midiGuiLearnSuccess"};
inline constexpr NotificationName guiLearnCanceled{"midiGuiLearnCanceled"};
// MIDI or the foot controller changed a parameter, or a parameter's binding changed or is announced again
// (its controls re-tint). User info of both: section, parameter.
inline constexpr NotificationName guiParameterChanged{"midiGuiParameterChanged"};
inline constexpr NotificationName guiParameterAutomatedChanged{"midiGuiParameterAutomatedChanged"};
// The main screen finished a learn; the looper and controller screens listen.
inline constexpr NotificationName settingLearnComplete{"midiSettingLearnCompleteNotification"};

inline constexpr NotificationKey<int64_t> section{"section"};
inline constexpr NotificationKey<int64_t> parameter{"parameter"};

// The controllers' own hand-off of the control change a learn heard, from the audio thread to the main
// thread. User info: control, learn (the learn's number).
inline constexpr NotificationName learnControlReceived{"midiLearnControlReceived"};
inline constexpr NotificationKey<int64_t> control{"control"};
inline constexpr NotificationKey<int64_t> learn{"learn"};
} // namespace Midi

// The foot-controller interface (controllers): a value of one of its external inputs. User info:
// switchIndex (0 for input 1, 1 for input 2), value (calibrated, 0 to 1).
namespace DornBox
{
inline constexpr NotificationName extPedalValueChanged{"TrelkDornBoxExtPedalValueChangedNotification"};
// The interface's bank up and bank down switches (no user info), after its own bank step.
inline constexpr NotificationName bankUpTriggered{"TrelkDornBoxBankUpTriggeredNotification"};
inline constexpr NotificationName bankDownTriggered{"TrelkDornBoxBankDownTriggeredNotification"};

inline constexpr NotificationKey<int64_t> switchIndex{"switchIndex"};
inline constexpr NotificationKey<double> value{"value"};
} // namespace DornBox

// The Bluetooth foot controller (controllers).
namespace Skyplank
{
inline constexpr NotificationName modeAboutToChange{"TrelkKZModeAboutToChangeNotification"};
inline constexpr NotificationName modeChanged{"TrelkKZModeChangedNotification"};
inline constexpr NotificationName programChangeBanksRange{"TrelkKZProgramChangeBanksRangeNotification"};
} // namespace Skyplank

// The studio's freeze and export jobs (daw/export), on the main thread.
namespace Export
{
// A freeze or a drum export ended.
inline constexpr NotificationName freezeEnd{"freezeEndNotification"};
// User info: filePath, the written file's full path.
inline constexpr NotificationName singleTrackExportEnded{"singleTrackExportEndedNotification"};
inline constexpr NotificationName fullMixExportEnded{"fullMixExportEndedNotification"};
inline constexpr NotificationName drumsExportEnded{"drumsExportEndedNotification"};

inline constexpr NotificationKey<std::string> filePath{"filePath"};
} // namespace Export

// The application core (app/core).
namespace Core
{
inline constexpr NotificationName presetAboutToLoad{"presetAboutToLoadNotification"};
inline constexpr NotificationName modelSwapped{"modelSwappedNotification"};
// User info: parameterText, the moved parameter's display text.
inline constexpr NotificationName parameterMoved{"engineParameterMovedNotification"};
// User info: Engine::sectionIndex.
inline constexpr NotificationName modelChanged{"modelChangedNotification"};
inline constexpr NotificationName presetLoaded{"presetLoadedNotification"};
// User info: tiltValue, 0 to 1.
inline constexpr NotificationName wahTiltChanged{"wahTiltChangedNotification"};
inline constexpr NotificationName metronomeChanged{"metronomeChangedNotification"};
inline constexpr NotificationName bpmChanged{"bpmChangedNotification"};
inline constexpr NotificationName levelSettingChanged{"levelSettingChangedNotification"};
inline constexpr NotificationName monitorDuringPlaybackSettingChanged{
    "monitorDuringPlaybackSettingChangedNotification"};
inline constexpr NotificationName multiInputModeChanged{"multiInputModeChangedNotification"};
inline constexpr NotificationName analogGainSettingChanged{"analogGainSettingChangedNotification"};
// Posted on the main queue after a MIDI update, for the foot controller's lights of the parameter. User
// info: Engine::parameter, Engine::sectionIndex.
inline constexpr NotificationName midiParameterLights{"coreMidiParameterLightsNotification"};

inline constexpr NotificationKey<std::string> parameterText{"parameterText"};
inline constexpr NotificationKey<double> tiltValue{"tiltvalue"};
} // namespace Core

// What other apps hand the program (app/core).
namespace Delegate
{
inline constexpr NotificationName songImported{"songImportedNotification"};
inline constexpr NotificationName audiobusStartNetwork{"engineAudiobusStartNetworkNotification"};
} // namespace Delegate

// The presets and favourites (app/storage).
namespace Presets
{
inline constexpr NotificationName userPresetSaved{"userPresetSavedNotification"};
// User info of both: favoriteIndex, the current slot (-1 for none).
inline constexpr NotificationName favoriteIndexChanged{"favoriteIndexChangedNotification"};
inline constexpr NotificationName favoriteLoaded{"favoriteLoadedNotification"};

inline constexpr NotificationKey<int64_t> favoriteIndex{"favoriteIndex"};
} // namespace Presets

// The studio manager (ui/studio/manager).
namespace Studio
{
inline constexpr NotificationName transportStateDidChange{"transportStateDidChangeNotification"};
inline constexpr NotificationName rewindTriggered{"rewindTriggeredNotification"};
inline constexpr NotificationName loopChanged{"loopChangedNotification"};
// User info of both: SongPlayer::trackIndex.
inline constexpr NotificationName audioTrackSelectedChanged{"audioTrackSelectedChangedNotification"};
inline constexpr NotificationName trackSelectedChanged{"trackSelectedChangedNotification"};
// The lanes and clip views of the timeline (ui/studio/screens/lanes): a clip is about to be selected, so every
// lane drops its selection; the selected lane changed, so the channel strip follows it.
inline constexpr NotificationName studioClipSelected{"studioClipSelectedNotification"};
inline constexpr NotificationName updateChannelStrip{"updateChannelStripNotification"};
inline constexpr NotificationName freezeStart{"freezeStartNotification"};
inline constexpr NotificationName pasteOperationComplete{"pasteOperationCompleteNotification"};
// User info of both: description, the action's name.
inline constexpr NotificationName undoAction{"undoActionNotification"};
inline constexpr NotificationName redoAction{"redoActionNotification"};
inline constexpr NotificationName undoableActionStarted{"undoableActionStartedNotification"};
inline constexpr NotificationName engineChannelMapChanged{"engineChannelMapChangedNotification"};
inline constexpr NotificationName projectLoading{"projectLoadingNotification"};
inline constexpr NotificationName projectLoaded{"projectLoadedNotification"};

inline constexpr NotificationKey<std::string> description{"description"};
} // namespace Studio

// The model carousels of the main screens (ui/main/carousel).
namespace Carousel
{
// A disabled cover was tapped. User info: slotIndex, the carousel's rig section; modelIndex, the cover's model.
inline constexpr NotificationName disabledModelSelected{"disabledModelSelectedNotification"};

inline constexpr NotificationKey<int64_t> slotIndex{"slotIndex"};
inline constexpr NotificationKey<int64_t> modelIndex{"modelIndex"};
} // namespace Carousel

// The cabinet screen and its preview (ui/amps/cabinet): the preview moved a microphone, the preview closed.
namespace Cabinet
{
inline constexpr NotificationName parameterChanged{"cabParamenterChangedNotification"};
inline constexpr NotificationName previewClosed{"cabPreviewClosedNotification"};
} // namespace Cabinet

// The phone pedalboard's chain preview (ui/stomps): a slot was selected (user info: index, the slot from
// 0), a tap asks to open or close the carousel, the sections were reordered by a drag.
namespace Stomps
{
inline constexpr NotificationName visibleSectionChanged{"stompVisibleSectionChangedNotification"};
inline constexpr NotificationName openCarousel{"stompOpenCarouselNotification"};
inline constexpr NotificationName closeCarousel{"stompCloseCarouselNotification"};
inline constexpr NotificationName reordered{"stompsReorderedNotification"};

inline constexpr NotificationKey<int64_t> index{"index"};
} // namespace Stomps

// The main screen and the screens around it (ui/main).
namespace Screens
{
// The help button's state changed. User info: state.
inline constexpr NotificationName tooltipsButtonPressed{"tooltipsButtonPressedNotification"};
// Show the tooltips of whatever is visible now.
inline constexpr NotificationName displayTooltips{"displayTooltipsNotification"};
// Open or close a section of the main screen.
inline constexpr NotificationName displayCab{"displayCabNotification"};
inline constexpr NotificationName displayPostFx{"displayPostFxNotification"};
inline constexpr NotificationName displayFeedKill{"displayFeedKillNotification"};
// A studio channel strip asks for the amp, the cabinet or the post effects (and leaves the studio).
inline constexpr NotificationName displayAmpFromStrip{"displayAmpFromStripNotification"};
inline constexpr NotificationName displayCabFromStrip{"displayCabFromStripNotification"};
inline constexpr NotificationName displayPostFxFromStrip{"displayPostFxFromStripNotification"};
// The amp screen rebuilt its panel.
inline constexpr NotificationName updateAmpBackground{"updateAmpBackgroundNotification"};
// The disabled looper, or the disabled studio or drums section, was touched.
inline constexpr NotificationName looperDisabledPressed{"looperDisabledPressedNotification"};
inline constexpr NotificationName studioDisabledPressed{"studioDisabledPressedNotification"};
// The input calibration was closed or finished.
inline constexpr NotificationName calibrationComplete{"calibrationCompleteNotification"};
// The live screen shows the parameters page of a section.
inline constexpr NotificationName displayLiveParameters{"displayLiveParametersNotification"};

inline constexpr NotificationKey<bool> state{"state"};
} // namespace Screens

// The drum screen's lane (ui/studio/screens/drums), on the main thread, without user info.
namespace DrumLane
{
inline constexpr NotificationName clipSelected{"drumsClipSelectedNotification"};
inline constexpr NotificationName clipDragStarted{"drumsClipDragStartedNotification"};
inline constexpr NotificationName clipDragEnded{"drumsClipDragEndedNotification"};
inline constexpr NotificationName loopSelectionEnded{"drumsLoopSelectionEndedNotification"};
} // namespace DrumLane

// The global menu (menu/): its pages, news cells and content updater ask for pages and report progress;
// only the menu controller acts on them. Posted on the main thread with no object.
namespace GlobalMenu
{
// The content updater. User info of needsUpdate: update.
inline constexpr NotificationName appMenuNeedsUpdate{"globalMenuAppMenuNeedsUpdateNotification"};
inline constexpr NotificationName appMenuDownloadStarted{"globalMenuAppMenuDownloadStartedNotification"};
inline constexpr NotificationName appMenuDownloadFinished{"globalMenuAppMenuDownloadFinishedNotification"};
inline constexpr NotificationName appMenuDownloadFailed{"globalMenuAppMenuDownloadFailedNotification"};
inline constexpr NotificationName appMenuUnzipFinished{"globalMenuAppMenuUnzipFinishedNotification"};
inline constexpr NotificationName appMenuUnzipFailed{"globalMenuAppMenuUnzipFailedNotification"};
// The menu built its first page.
inline constexpr NotificationName ready{"globalMenuReadyNotification"};
// Page requests. User info of the two HTML pages: pageUrl, and replaceController for the online one; of the
// instruments page: replaceController, optional.
inline constexpr NotificationName loadLocalHtmlPage{"globalMenuLoadLocalHtmlPageNotification"};
inline constexpr NotificationName loadOnlineHtmlPage{"globalMenuLoadOnlineHtmlPageNotification"};
inline constexpr NotificationName loadInstrumentsPage{"globalMenuLoadInstrumentsPageNotification"};
inline constexpr NotificationName loadSettingsPage{"globalMenuLoadSettingsPageNotification"};
inline constexpr NotificationName loadQSGPage{"globalMenuLoadQSGPageNotification"};
inline constexpr NotificationName loadManualPage{"globalMenuLoadManualPageNotification"};
inline constexpr NotificationName sendDiagnosticData{"globalMenuSendDiagnosticDataNotification"};
inline constexpr NotificationName loadNewsPage{"globalMenuLoadNewsPageNotification"};
inline constexpr NotificationName loadRatePage{"globalMenuLoadRatePageNotification"};
inline constexpr NotificationName loadPdfPage{"globalMenuLoadPdfPageNotification"};
inline constexpr NotificationName displaySettings{"globalMenuDisplaySettingsNotification"};
inline constexpr NotificationName displayQSG{"globalMenuDisplayQSGNotification"};
inline constexpr NotificationName closeMenu{"globalMenuCloseMenuNotification"};
inline constexpr NotificationName requestNews{"globalMenuRequestNewsNotification"};
inline constexpr NotificationName runTutorial{"globalMenuRunTutorialNotification"};
inline constexpr NotificationName loadMailPage{"globalMenuLoadMailPageNotification"};
// A news cell's "Close" was pressed. User info: id.
inline constexpr NotificationName newsCellClosePressed{"newsCellClosePressedNotification"};

inline constexpr NotificationKey<std::string> pageUrl{"pageUrl"};
inline constexpr NotificationKey<bool> replaceController{"replaceController"};
inline constexpr NotificationKey<bool> update{"update"};
inline constexpr NotificationKey<std::string> id{"id"};
} // namespace GlobalMenu

} // namespace Platform::Notifications
