/*
 * Turns drags on two handles into the microphones' stored placement and draws the handles back
 * from those values. A drag is limited to the floor, converted by the container's size, written
 * through the core and read again, so the picture shows what the core holds. The cone geometry
 * decides whether each handle is confined to one half. After each drag step or double click a
 * notification tells observers that the placement changed.
 */
#include "ui/amps/cabinet/CabPreviewViewController.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/Notifications.h"
#include "ui/amps/cabinet/CabManager.h"
#include "ui/kit/ImageStore.h"
#include "ui/kit/ViewAnimation.h"

#include <algorithm>
#include <cmath>

namespace names = Platform::Notifications;

namespace
{
constexpr int margin = 10, coneHeight = 40, closeSide = 28, sliderHeight = 36;

void postParameterChanged()
{
    Platform::NotificationCenter::shared().post(names::Cabinet::parameterChanged);
}
} // namespace

// The cone geometry is held by reference and must outlive this view. setSize comes last because it
// triggers resized, which needs the children in place and moves the handles from their provisional
// spots to the stored ones.
CabPreviewViewController::CabPreviewViewController(AppManager& core, const CabManager& cones, Idiom idiom)
    : parameters(core), cabManager(cones), layoutIdiom(idiom), container(idiom), mic1(idiom, 0), mic2(idiom, 1)
{
    setComponentID("CabPreviewViewController");
    setAlpha(0.0f);
    setInterceptsMouseClicks(false, false);
    // The component's name doubles as the name of its image, so renaming it changes the picture
    // that is looked up.
    coneImage.setImage(ImageStore::shared().imageNamed(coneImage.getName().toStdString()).image,
                       juce::RectanglePlacement::stretchToFit);
    addAndMakeVisible(coneImage);
    addAndMakeVisible(container);
    addAndMakeVisible(closer);
    closer.onClick = [this] { close(); };
    mic1.setBounds(10, 10, micHandleWidth, micHandleWidth);
    mic2.setBounds(200, 10, micHandleWidth, micHandleWidth);
    for (MicPreviewHandle* h : {&mic1, &mic2})
    {
        container.addAndMakeVisible(h);
        h->onDoubleTap = [this, h] { handleDoubleTapped(*h); };
    }
    handleDrag.onPan = [this](const PanRecogniser::Pan& pan) { handleDragged(pan); };
    if (idiom == Idiom::phone)
    {
        addAndMakeVisible(blend);
        blend.onValueChange = [this] { parameters.set(CabParameters::blend, float(blend.getValue())); };
        observers.observe(names::Core::presetLoaded, this, &CabPreviewViewController::updateBlendSlider);
    }
    setSize(260, 310);
}

void CabPreviewViewController::open()
{
    updateBlendSlider();
    setInterceptsMouseClicks(true, true);
    animateAlpha(*this, 1.0f, fadeMs);
}

void CabPreviewViewController::close()
{
    // Posted on every call, even when the preview is already closed, and before the fade starts.
    Platform::NotificationCenter::shared().post(names::Cabinet::previewClosed);
    setInterceptsMouseClicks(false, false);
    animateAlpha(*this, 0.0f, fadeMs);
}

void CabPreviewViewController::updateBlendSlider()
{
    // Without a notification the slider's onValueChange stays quiet, so showing a stored value
    // doesn't write it back to the core.
    blend.setValue(parameters.get(CabParameters::blend), juce::dontSendNotification);
}

float CabPreviewViewController::engineDistanceForX(double x, int cone) const
{
    const double w = micHandleWidth;
    // The handle's centre travels from half a handle inside one edge to the same at the other. In
    // a container 240 wide with a 40-point handle, x = 20 gives -1, 70 gives -0.5, 120 gives 0 and
    // 220 gives 1.
    float f = float((x - w / 2.0) / (container.getWidth() - w)) * 2.0f - 1.0f;
    if (cabManager.isSingleCone()) f = cone == 0 ? std::min(f, 0.0f) : std::max(f, 0.0f);
    return f;
}

double CabPreviewViewController::xForEngineDistance(float value, int cone) const
{
    const double w = micHandleWidth;
    double v = value;
    // On a single cone the sign is replaced, not clamped: a stored 0.5 for the first microphone is
    // drawn at -0.5, which is x = 70 in a container 240 wide.
    if (cabManager.isSingleCone()) v = cone == 0 ? -std::abs(v) : std::abs(v);
    return ((v + 1.0) * 0.5) * (container.getWidth() - w) + w / 2.0;
}

float CabPreviewViewController::engineDistanceForY(double y) const
{
    const double w = micHandleWidth;
    // Only the handle's travel counts: in a container 246 high the range is 206, so y = 20 gives
    // 0, 123 gives 0.5 and 226 gives 1.
    return float((y - w / 2.0) / (container.getHeight() - w));
}

double CabPreviewViewController::yForEngineDistance(float distance) const
{
    const double w = micHandleWidth;
    return distance * (container.getHeight() - w) + w / 2.0;
}

float CabPreviewViewController::engineAxisForX(double x, int mic) const
{
    const float a = engineDistanceForX(x, mic);
    const float b = parameters.get(CabParameters::mics[size_t(mic)].y);
    // The off-axis amount is the distance from the centre, made of the new horizontal value and
    // the stored vertical one, capped at 1. Values of -0.6 and 0 give 0.6; 0.8 and 0.8 give 1.
    return std::min(1.0f, std::sqrt(a * a + b * b));
}

void CabPreviewViewController::updateMicHandles()
{
    for (int mic = 0; mic < 2; ++mic)
    {
        const auto& ids = CabParameters::mics[size_t(mic)];
        handle(mic).setCentrePosition({juce::roundToInt(xForEngineDistance(parameters.get(ids.x), mic)),
                                 juce::roundToInt(yForEngineDistance(parameters.get(ids.distance)))});
    }
}

// The drag is the handle's under the press; its centre follows the finger, kept wholly inside the floor, and
// the handles are then placed from the values the core keeps.
void CabPreviewViewController::handleDragged(const PanRecogniser::Pan& pan)
{
    if (pan.phase == PanRecogniser::Phase::began)
    {
        // Taking the translation off the position gives the point of the press, which may lie on
        // the handle even when the finger has since left it. A press on the bare floor yields
        // null, and the rest of that drag is ignored.
        dragged = dynamic_cast<MicPreviewHandle*>(container.getComponentAt((pan.position - pan.translation).toInt()));
        if (!dragged) return;
        panStart = dragged->getBounds().getCentre();
        dragged->toFront(false);
        return;
    }
    if (!dragged) return;
    const int half = dragged->getWidth() / 2;
    const auto at = panStart.toFloat() + pan.translation;
    const double x = std::min(std::max(double(half), double(at.x)), double(container.getWidth() - half));
    const double y = std::min(std::max(double(half), double(at.y)), double(container.getHeight() - half));
    const int mic = dragged->tag();
    const auto& ids = CabParameters::mics[size_t(mic)];
    const float horizontal = engineDistanceForX(x, mic), distance = engineDistanceForY(y), axis = engineAxisForX(x, mic);
    parameters.set(ids.axis, axis);
    parameters.set(ids.x, horizontal);
    parameters.set(ids.distance, distance);
    // On a single cone this stops a handle at the centre line although the finger goes on into the
    // other half.
    updateMicHandles();
    postParameterChanged();
}

void CabPreviewViewController::handleDoubleTapped(MicPreviewHandle& h)
{
    const auto& ids = CabParameters::mics[size_t(h.tag())];
    // The stored vertical value is left alone; only the three values a drag writes go back to
    // their defaults.
    for (int id : {ids.axis, ids.x, ids.distance}) parameters.set(id, parameters.defaultValue(id));
    updateMicHandles();
    postParameterChanged();
}

void CabPreviewViewController::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(0xe0141412));
    g.fillRoundedRectangle(getLocalBounds().toFloat(), 8.0f);
}

void CabPreviewViewController::resized()
{
    auto area = getLocalBounds().reduced(margin);
    closer.setBounds(getWidth() - closeSide - 4, 4, closeSide, closeSide);
    coneImage.setBounds(area.removeFromTop(coneHeight).reduced(closeSide, 0));
    if (layoutIdiom == Idiom::phone) blend.setBounds(area.removeFromBottom(sliderHeight));
    container.setBounds(area.withTrimmedTop(4));
    // The conversions use the container's size, so the handles are placed after its bounds are
    // set.
    updateMicHandles();
}
