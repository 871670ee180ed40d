/*
 * Gives amp panels their shared building blocks: a front made from a control list, buttons and
 * pictures placed on it, a back view and a body picture that can cross-fade. Components are
 * created through own and kept by the panel, so detaching the back doesn't destroy it. makeBack
 * has to run before moveToBack, and addBody before showBody has any effect. The full-size views
 * are not placed by fractions; resized stretches them over the panel, which is why makeBack and
 * addBody call it themselves.
 */
#include "ui/amps/panels/BodyAmpPanel.h"

#include "app/core/ModelFaces.h"
#include "app/core/AppManager.h"
#include "ui/kit/ImageStore.h"
#include "ui/kit/UXSwitch.h"
#include "ui/kit/ViewAnimation.h"

bool BodyAmpPanel::isTablet()
{
    return ImageStore::shared().idiom() == Idiom::tablet;
}

void BodyAmpPanel::loadFront(std::vector<PanelControl> controls, int bypass)
{
    // An amp without a face entry still gets its controls, with an empty image name.
    const ModelFace* face = ModelFaces::of({Catalogue::amps, row().plain.model});
    loadLayout({face ? face->panel.image : std::string(), std::move(controls)}, row().plain.touches, ParamId(bypass));
}

UXButton& BodyAmpPanel::addButton(const std::string& image, std::function<void(UXButton&)> action, float x, float y,
                                  float size)
{
    auto& made = own(std::make_unique<UXSwitch>());
    made.setImage(UXButton::State::normal, ImageStore::shared().imageNamed(image));
    made.setImage(UXButton::State::highlighted, ImageStore::shared().imageNamed(image + "On"));
    // The callback refers to the button that stores it, so that reference can't outlive the
    // button.
    made.onValueChanged = [&made, action = std::move(action)] { action(made); };
    addAndMakeVisible(made);
    place(made, x, y, size, size);
    return made;
}

juce::ImageComponent& BodyAmpPanel::addPicture(float x, float y, float width, float height, juce::Component* parent)
{
    auto& picture = own(std::make_unique<juce::ImageComponent>());
    // Clicks pass through the picture to whatever lies under it.
    picture.setInterceptsMouseClicks(false, false);
    (parent ? parent : this)->addAndMakeVisible(picture);
    place(picture, x, y, width, height);
    return picture;
}

void BodyAmpPanel::showPicture(juce::ImageComponent& picture, const std::string& name)
{
    picture.setImage(ImageStore::shared().imageNamed(name).image, juce::RectanglePlacement::centred);
}

void BodyAmpPanel::makeBack(const std::string& picture, float frontX, float frontY, float frontSize)
{
    // The back view is created without being added to the panel, so it stays out of sight until
    // showBack adds it.
    backView = &own(std::make_unique<juce::Component>());
    backImage = &own(std::make_unique<juce::ImageComponent>());
    backImage->setImage(ImageStore::shared().imageNamed(picture).image, juce::RectanglePlacement::stretchToFit);
    backImage->setInterceptsMouseClicks(false, false);
    backView->addAndMakeVisible(*backImage);
    frontButton = &addButton(frontButtonImage, [this](UXButton& b) { showFront(b); }, frontX, frontY, frontSize);
    // The button is made on the panel like any other, then moved, so it appears and goes with the
    // back.
    moveToBack({frontButton});
    resized();
}

void BodyAmpPanel::moveToBack(std::initializer_list<juce::Component*> views)
{
    // Null entries are skipped, so callers can pass outlets that may be empty. Adding a view here
    // takes it away from its former parent.
    for (juce::Component* view : views)
        if (view) backView->addAndMakeVisible(*view);
}

void BodyAmpPanel::showBack(UXButton& sender)
{
    if (backView) addAndMakeVisible(*backView);
    // Returning the button to 0 makes it momentary: it is ready for another press when its side is
    // seen again.
    sender.setValue(0.0f);
}

void BodyAmpPanel::showFront(UXButton& sender)
{
    // Only detaches the back; its contents and their state remain for the next showBack.
    removeChildComponent(backView);
    sender.setValue(0.0f);
}

void BodyAmpPanel::resized()
{
    // The base layout runs first, so the full-panel bounds set below are the ones that stay.
    FilmStripAmpPanel::resized();
    if (backView) backView->setBounds(getLocalBounds());
    if (backImage) backImage->setBounds(getLocalBounds());
    for (juce::Component* body : {static_cast<juce::Component*>(ampBody), static_cast<juce::Component*>(fadingBody)})
        if (body) body->setBounds(getLocalBounds());
}


void BodyAmpPanel::addBody()
{
    for (juce::ImageComponent** picture : {&fadingBody, &ampBody})
    {
        *picture = &own(std::make_unique<juce::ImageComponent>());
        (*picture)->setInterceptsMouseClicks(false, false);
        // Both go in at index 1, just above the panel's lowest child. The body is added second and
        // pushes the fading picture up to index 2, so the fading one starts on top.
        addAndMakeVisible(**picture, 1);
    }
    fadingBody->setVisible(false);
    resized();
}

void BodyAmpPanel::showBody(const std::string& name, bool fade)
{
    // Without addBody there is nothing to draw on, and the recorded name stays unchanged too.
    if (!ampBody) return;
    if (fade && fadingBody)
    {
        // The outgoing image is copied before the body receives the new one below. The copy starts
        // opaque, fades to 0 and is hidden when the animation ends.
        fadingBody->setImage(ampBody->getImage(), juce::RectanglePlacement::stretchToFit);
        fadingBody->setAlpha(1.0f);
        fadingBody->setVisible(true);
        fadingBody->toFront(false);
        ampBody->toBehind(fadingBody);
        animateViews({fadeMove(*fadingBody, 0.0f)}, fadeSeconds, [this] { fadingBody->setVisible(false); });
    }
    bodyName = name;
    ampBody->setImage(ImageStore::shared().imageNamed(name).image, juce::RectanglePlacement::stretchToFit);
}

bool BodyAmpPanel::bodyIsFading() const
{
    // Needs the picture to exist, be visible and be animating, so a panel without a body answers
    // false.
    return fadingBody && fadingBody->isVisible() && isAnimating(*fadingBody);
}

bool BodyAmpPanel::holdsItsAmp() const
{
    // Compares catalogue and model together, since the section may be holding a different amp from
    // the one this panel was made for.
    return modelParametersDelegate().section(engineSection()).model() == ModelId{Catalogue::amps, row().plain.model};
}
