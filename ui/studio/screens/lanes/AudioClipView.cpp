/*
 * Shows an audio clip on a lane as a gradient, a strip of waveform pieces and a layer with handles
 * on top. The first resize builds the layer and pieces from the bound project item; later resizes
 * only stretch the pieces until a rebuild. Item changes come back through the message queue and
 * refresh selection, position or fades. Drags on the clip or its handles are turned into pan
 * gestures for the delegate, which can move the view through the frame and lane methods at the
 * end.
 */
#include "ui/studio/screens/lanes/AudioClipView.h"

#include "daw/DawIdentifiers.h"
#include "daw/Project.h"
#include "daw/audio/PeakFileBuilder.h"
#include "ui/studio/items/AudioClipActionDelegate.h"
#include "ui/studio/manager/StudioManager.h"
#include "ui/studio/screens/lanes/StudioAudioTrack.h"
#include "ui/studio/screens/lanes/TrackLanesContainer.h"

#include <cmath>

namespace IDs = QN::DAW::IDs;

namespace
{
float sampleOf(const QN::DAW::ProjectItem& item, const juce::Identifier& key) { return float(item.getProperty(key)); }

// The move that begins a drag is its first change: the gesture itself begins at the press.
ClipPanGesture::Phase gesturePhase(LaneDrag::Phase phase)
{
    switch (phase)
    {
    case LaneDrag::Phase::began:
    case LaneDrag::Phase::changed: return ClipPanGesture::Phase::changed;
    case LaneDrag::Phase::ended: break;
    }
    return ClipPanGesture::Phase::ended;
}
} // namespace

std::shared_ptr<AudioClipView> AudioClipView::make(StudioManager& manager, const QN::DAW::ProjectItem& clip)
{
    auto view = std::make_shared<AudioClipView>(manager);
    // The item must be bound before the view gets a size, because the first resize reads the
    // item's properties and audio file.
    view->bind(clip);
    return view;
}

AudioClipView::AudioClipView(StudioManager& studio) : manager(studio)
{
    addAndMakeVisible(wavesDisplay);
    // The waveform lets presses through, so that it never takes a touch meant for the clip.
    wavesDisplay.setInterceptsMouseClicks(false, false);
}

AudioClipView::~AudioClipView() = default;

// Null while the view has no parent or its parent is not an audio lane, so callers check the
// result.
StudioAudioTrack* AudioClipView::lane() const { return dynamic_cast<StudioAudioTrack*>(getParentComponent()); }

// The border colours come from the lane, so a new parent means reading them again.
void AudioClipView::parentHierarchyChanged() { updateSelectionState(); }

void AudioClipView::resized()
{
    // The strip must have its new frame before the pieces are built from it or scaled to it. For
    // example, a strip built at 400 points and now 600 wide gives a ratio of 1.5, and a piece
    // built at x 100 with width 50 goes to 150 with width 75.
    updateWaveContainerFrame();
    if (clipLayer == nullptr) createObjects();
    clipLayer->setBounds(getLocalBounds());
    // The pieces stretch with the strip until they are rebuilt.
    const float ratio = unresized.getWidth() > 0 ? float(wavesDisplay.getWidth()) / float(unresized.getWidth()) : 1.0f;
    for (const auto& piece : subviewsList)
        piece->setBounds(juce::roundToInt(float(piece->unresized.getX()) * ratio), piece->unresized.getY(),
                         juce::roundToInt(float(piece->unresized.getWidth()) * ratio), getHeight());
}

void AudioClipView::createObjects()
{
    const auto& clip = item();
    const juce::File audio = clip.getProject()->getAudioFolder().getChildFile(clip.getProperty(IDs::audioFile).toString());
    QN::DAW::Audio::PeakFileBuilder builder(audio, samplesPerPeak);
    // This has to run before createWaveform, which reads the peak file lying beside the audio
    // file.
    builder.build(false);
    createWaveform();
    clipLayer = std::make_unique<ClipLayer>(manager, item());
    clipLayer->setBounds(getLocalBounds());
    clipLayer->show(false);
    addAndMakeVisible(*clipLayer);
    clipLayer->leftHandle().onDrag = [this](LaneDrag::Phase phase, const juce::MouseEvent& event)
    { resizeDragged(phase, event, true); };
    clipLayer->rightHandle().onDrag = [this](LaneDrag::Phase phase, const juce::MouseEvent& event)
    { resizeDragged(phase, event, false); };
    // The layer covers the clip, so its points are the clip's.
    clipLayer->onTap = [this](juce::Point<float> point) { tapped(point); };
    // The layer was created hidden, so a clip that is already selected needs its state applied
    // now.
    updateSelectionState();
}

void AudioClipView::createWaveform()
{
    const juce::File audio =
        item().getProject()->getAudioFolder().getChildFile(item().getProperty(IDs::audioFile).toString());
    juce::MemoryBlock bytes;
    auto peaks = std::make_shared<std::vector<uint8_t>>();
    // If the file can't be loaded the peak data stays an empty vector, and the pieces are still
    // created with it.
    if (audio.withFileExtension("peak").loadFileAsData(bytes))
        peaks->assign(static_cast<const uint8_t*>(bytes.getData()), static_cast<const uint8_t*>(bytes.getData()) + bytes.getSize());
    waveData = std::move(peaks);
    rebuildWaveform();
}

void AudioClipView::rebuildWaveform()
{
    subviewsList.clear();
    const int height = wavesDisplay.getHeight();
    const auto w = float(wavesDisplay.getWidth());
    // Pieces are a whole number of points wide and at least 1, which also keeps the counting loop
    // below finite. The truncated remainder gets one more piece: if piecesPerStrip were 10, a
    // strip of 105 points would give pieces of 10 and n = 11.
    const float p = w / float(piecesPerStrip) < 1.0f ? 1.0f : std::trunc(w / float(piecesPerStrip));
    int n = 0;
    if (w > 0.0f)
        while (float(n) * p < w)
            ++n;
    for (int i = 0; i < n; ++i)
    {
        const float o = float(i) * p;
        auto piece = std::make_unique<WaveformView>();
        piece->absIndex = i;
        piece->unresized = {int(o), 0, int(p), height};
        piece->setBounds(piece->unresized);
        wavesDisplay.addAndMakeVisible(*piece);
        piece->setWaveData(waveData, o / w, (o + p) / w);
        subviewsList.push_back(std::move(piece));
    }
    // Remembers the strip these pieces were laid out for; resized measures its stretch ratio
    // against it.
    unresized = wavesDisplay.getBounds();
}

void AudioClipView::updateWaveContainerFrame()
{
    // The strip spans the whole recording, and the clip's bounds show just the trimmed part. With
    // 20 points cut at the start and 30 at the end, a clip 100 points wide gets a strip at x -20
    // that is 150 wide.
    const float xs = manager.getXBySample(sampleOf(item(), IDs::waveStartSample));
    const float xe = manager.getXBySample(sampleOf(item(), IDs::totalLength) - sampleOf(item(), IDs::waveEndSample));
    wavesDisplay.setBounds(juce::roundToInt(-xs), 0, juce::roundToInt(float(getWidth()) + xs + xe), getHeight());
}

void AudioClipView::pinchGestureStarted()
{
    StudioClip::pinchGestureStarted();
    lastClipWidth = float(getWidth());
}

void AudioClipView::pinchGestureFinished()
{
    StudioClip::pinchGestureFinished();
    // A pinch that ends at its starting width needs no new pieces; otherwise the stretched ones
    // are replaced by pieces laid out for the new width.
    if (float(getWidth()) == lastClipWidth) return;
    updateWaveContainerFrame();
    rebuildWaveform();
    lastClipWidth = float(getWidth());
}

void AudioClipView::updateSelectionState()
{
    const bool selected = isClipSelected();
    // The layer is missing until the first resize, and without a lane the previous border is kept.
    if (clipLayer != nullptr) clipLayer->show(selected);
    if (const auto* track = lane())
    {
        border = selected ? track->getSelectedBorderColor() : track->getClipsColors().first;
        borderWidth = selected ? 2.0f : 1.0f;
    }
    repaint();
}

void AudioClipView::itemPropertyChanged(const juce::Identifier& property)
{
    // The work runs later from the message queue, by which time the view may have been deleted;
    // the safe pointer then reads null and the change is dropped.
    juce::Component::SafePointer<AudioClipView> self(this);
    juce::MessageManager::callAsync(
        [self, property]
        {
            if (self == nullptr) return;
            if (property == IDs::isSelected)
                self->updateSelectionState();
            else if (property == IDs::playStartSample || property == IDs::playEndSample)
            {
                if (auto* track = self->lane()) track->updateClipsPositions(false);
            }
            else if ((property == IDs::fadeInSample || property == IDs::fadeOutSample) && self->clipLayer != nullptr)
                self->clipLayer->updateFadesPositions();
        });
}

void AudioClipView::paint(juce::Graphics& g)
{
    const auto* track = lane();
    if (track == nullptr) return;
    const float alpha = isClipSelected() ? 0.8f : 0.6f;
    const auto [top, bottom] = track->getClipsColors();
    const float mid = float(getWidth()) / 2.0f;
    g.setGradientFill(juce::ColourGradient(top.withAlpha(alpha), mid, 0.0f, bottom.withAlpha(alpha), mid,
                                           float(getHeight()), false));
    g.fillAll();
}

void AudioClipView::paintOverChildren(juce::Graphics& g)
{
    g.setColour(border);
    g.drawRect(getLocalBounds().toFloat(), borderWidth);
}

ClipPanGesture AudioClipView::gestureAt(ClipPanGesture::Phase phase, juce::Point<float> inClip)
{
    // The parent is the lane and the lane's parent holds all the lanes. The second point is
    // measured in that holder, so it does not shift when the clip itself moves; without a holder
    // the clip's own point is used.
    const auto* tracks = getParentComponent() != nullptr ? getParentComponent()->getParentComponent() : nullptr;
    const auto inTracks = tracks != nullptr ? tracks->getLocalPoint(this, inClip) : inClip;
    return {phase, {inClip.x, inClip.y}, {inTracks.x, inTracks.y}};
}

void AudioClipView::forward(LaneDrag::Phase phase, const juce::MouseEvent& event,
                            void (AudioClipActionDelegate::*gesture)(const ClipPanGesture&, AudioClip&))
{
    if (audioClipDelegate == nullptr) return;
    const auto relative = event.getEventRelativeTo(this);
    // The drag begins where the press was, so that the clip follows the pointer from there.
    if (phase == LaneDrag::Phase::began)
        (audioClipDelegate->*gesture)(gestureAt(ClipPanGesture::Phase::began, relative.mouseDownPosition), *this);
    (audioClipDelegate->*gesture)(gestureAt(gesturePhase(phase), relative.position), *this);
}

void AudioClipView::handleDrag(LaneDrag::Phase phase, const juce::MouseEvent& event)
{
    // An unselected clip ignores drags. The resize path has no such test, as its handles belong to
    // the layer that is shown only on selection.
    if (isClipSelected()) forward(phase, event, &AudioClipActionDelegate::handleAudioClipDrag);
}

void AudioClipView::resizeDragged(LaneDrag::Phase phase, const juce::MouseEvent& event, bool left)
{
    forward(phase, event, left ? &AudioClipActionDelegate::handleAudioClipResizeLeft
                               : &AudioClipActionDelegate::handleAudioClipResizeRight);
}

void AudioClipView::setPinching(bool on)
{
    if (on)
        pinchGestureStarted();
    else
        pinchGestureFinished();
}

ViewFrame AudioClipView::getFrame() const
{
    const auto b = getBounds();
    return {double(b.getX()), double(b.getY()), double(b.getWidth()), double(b.getHeight())};
}

void AudioClipView::setFrame(const ViewFrame& frame)
{
    // Both edges are rounded, not the width, so that clips which touch still touch afterwards.
    // With x 10.4 and width 5.3 the edges become 10 and 16, a width of 6, and a neighbour starting
    // at 15.7 also lands on 16.
    const int x = int(std::lround(frame.x));
    setBounds(x, int(std::lround(frame.y)), int(std::lround(frame.x + frame.width)) - x, int(std::lround(frame.height)));
}

int AudioClipView::getLane() const
{
    const auto* track = dynamic_cast<const StudioTrack*>(getParentComponent());
    return track != nullptr ? track->getTrackIndex() : -1;
}

void AudioClipView::moveToLane(int index)
{
    auto* track = dynamic_cast<StudioTrack*>(getParentComponent());
    auto* container = track != nullptr ? dynamic_cast<TrackLanesContainer*>(track->getParentComponent()) : nullptr;
    // An index outside the container's tracks, or a clip not on a lane, leaves everything as it
    // is.
    if (container == nullptr || index < 0 || index >= int(container->tracks().size())) return;
    // Adding the view to another lane takes it off the old one, and the resulting parent change
    // refreshes the border colours.
    container->tracks()[size_t(index)]->addAndMakeVisible(*this);
}

void AudioClipView::setBorderColour(uint32_t argb)
{
    // This colour lasts until the next updateSelectionState on a lane, which sets the border from
    // the lane's colours again.
    border = juce::Colour(argb);
    repaint();
}
