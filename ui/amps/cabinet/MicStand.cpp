/*
 * Shows one frame of two films, stand and microphone, side by side. The value selects a common
 * frame for both, the distance sets their scale and drop, and mirroring swaps their places and
 * flips the bitmaps. Capsule points link heights to frames, so a dragged point becomes a value,
 * which in turn redraws the pictures and informs the owner.
 */
#include "ui/amps/cabinet/MicStand.h"

#include "ui/kit/ImageStore.h"

#include <cmath>
#include <cstdio>

MicStand::MicStand(Idiom idiom)
    : layoutIdiom(idiom), standPictureWidth(idiom == Idiom::tablet ? 391.0 : 227.0),
      micPictureWidth(idiom == Idiom::tablet ? 103.0 : 60.0)
{
    for (juce::ImageComponent* view : {&standView, &micView})
    {
        view->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(view);
    }
    // No film is named yet, so this only sets empty images; the two calls after it bring up the
    // first pictures.
    setValue(0.0f);
    setStandImageName("VerticalStand");
    setMicImageName("U87");
}

std::string MicStand::frameName(const std::string& film, int frame) const
{
    char number[8];
    std::snprintf(number, sizeof number, "%04d", frame);
    return film + "_" + number + (layoutIdiom == Idiom::tablet ? "_iPad" : "");
}

// A value of frame / frames shows that frame even where the product rounds just below it.
int MicStand::frameOnShow() const
{
    // With 55 frames, 0.5 gives 27.5 and shows frame 27; 1.0 gives 55, which is held to the last
    // frame, 54.
    const int f = int(position * float(frames) + frameSlack);
    return f >= frames ? frames - 1 : f;
}

void MicStand::setValue(float v)
{
    position = juce::jlimit(0.0f, 1.0f, v);
    updateImages();
    if (onValueChanged) onValueChanged();
}

void MicStand::setDistance(float d)
{
    scale = d;
    resized();
}

void MicStand::setStandImageName(const std::string& name)
{
    standName = name;
    updateImages();
}

void MicStand::setMicImageName(const std::string& name)
{
    micName = name;
    updateImages();
}

void MicStand::setPointsToRight(bool right)
{
    mirrored = right;
    // Both steps are needed: the layout swaps the two views, and the redraw flips their bitmaps.
    resized();
    updateImages();
}

// A mirrored picture is the same bitmap flipped left to right.
juce::Image MicStand::frameImage(const std::string& film, int frame) const
{
    if (film.empty()) return {};
    const juce::Image image = ImageStore::shared().imageNamed(frameName(film, frame)).image;
    if (!mirrored || !image.isValid()) return image;
    juce::Image flipped(juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
    juce::Graphics g(flipped);
    // Scaling by -1 moves the picture to the left of the origin, and shifting it by its width
    // brings it back into view.
    g.drawImageTransformed(image, juce::AffineTransform::scale(-1.0f, 1.0f).translated(float(image.getWidth()), 0.0f));
    return flipped;
}

void MicStand::updateImages()
{
    const int f = frameOnShow();
    standView.setImage(frameImage(standName, f), juce::RectanglePlacement::stretchToFit);
    micView.setImage(frameImage(micName, f), juce::RectanglePlacement::stretchToFit);
}

void MicStand::resized()
{
    const float h = float(getHeight()), s = scale, m = leastDistance;
    const float pictureHeight = h * s;
    // The first term centres the scaled picture, the second lowers it. For a height of 380,
    // distance 1 gives a top of 0 + 20, and 0.97 gives 5.7 + 0. The least distance must stay below
    // 1, or this divides by zero.
    const float top = (h - pictureHeight) / 2.0f + ((s - m) / (1.0f - m)) * nearDrop;
    const float standW = float(standPictureWidth) * s, micW = float(micPictureWidth) * s;
    const auto frameAt = [top, pictureHeight](float x, float width) {
        return juce::Rectangle<float>(x, top, width, pictureHeight).toNearestInt();
    };
    if (!mirrored)
    {
        micView.setBounds(frameAt(0.0f, micW));
        standView.setBounds(frameAt(micW, standW));
        return;
    }
    // Mirrored pictures shrink towards the right edge, as unmirrored ones do towards the left. At
    // a width of 494 and distance 0.97, x0 is 14.82 and the pair, 479.18 wide, still ends at 494.
    const float x0 = float(getWidth()) * (1.0f - s);
    standView.setBounds(frameAt(x0, standW));
    micView.setBounds(frameAt(x0 + standW, micW));
}

bool MicStand::pointContainsMic(juce::Point<float> p) const
{
    return micView.getBounds().toFloat().contains(p);
}

int MicStand::nearestCapsuleFrameForPoint(juce::Point<double> p) const
{
    if (capsules.empty()) return 0;
    const int last = int(capsules.size()) - 1;
    for (int i = 0; i < last; ++i)
        if (!(std::abs(p.y - capsules[size_t(i + 1)].y) < std::abs(p.y - capsules[size_t(i)].y))) return i;
    return last;
}

void MicStand::setValueByNearestPoint(juce::Point<double> p)
{
    // Divides by the frame count, not by the last index, to match frameOnShow: frame 54 becomes
    // 54/55 and maps back to 54.
    setValue(float(nearestCapsuleFrameForPoint(p)) / float(frames));
}

juce::Point<double> MicStand::currentCapsule() const
{
    if (capsules.empty()) return {};
    const size_t i = size_t(frameOnShow());
    return i < capsules.size() ? capsules[i] : capsules.back();
}

// A press lands on the picture under it: the microphone's where it lies, else the stand's.
bool MicStand::hitTest(int x, int y)
{
    const juce::ImageComponent& view = pointContainsMic({float(x), float(y)}) ? micView : standView;
    return !imageIsTransparent(view, juce::Point<int>(x, y) - view.getPosition());
}

// Whether no pixel of the view's picture within the square around the point is more than 1% opaque.
bool MicStand::imageIsTransparent(const juce::ImageComponent& view, juce::Point<int> at)
{
    const juce::Image& image = view.getImage();
    if (!image.isValid() || view.getWidth() <= 0 || view.getHeight() <= 0) return true;
    const double sx = double(image.getWidth()) / view.getWidth(), sy = double(image.getHeight()) / view.getHeight();
    const juce::Image::BitmapData pixels(image, juce::Image::BitmapData::readOnly);
    for (int dy = -probeSide / 2; dy < probeSide / 2; ++dy)
        for (int dx = -probeSide / 2; dx < probeSide / 2; ++dx)
        {
            // Rounding down keeps positions left of or above the picture negative, so they are
            // skipped; a plain cast would turn -0.5 into pixel 0.
            const int px = int(std::floor((at.x + dx) * sx)), py = int(std::floor((at.y + dy) * sy));
            if (px < 0 || py < 0 || px >= image.getWidth() || py >= image.getHeight()) continue;
            // The limit is 2.55, so an alpha of 3 is enough to catch the press.
            if (pixels.getPixelColour(px, py).getAlpha() > 255 * 0.01) return false;
        }
    return true;
}
