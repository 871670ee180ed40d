/*
 * Shows the model's panel image, or nothing without a face.
 */
#include "ui/stomps/panels/StompEmpty.h"

#include "app/core/ModelFaces.h"

void StompEmpty::loadView()
{
    if (const ModelFace* face = ModelFaces::of({Catalogue::effects, model})) addPanelImage(face->panel.image);
}
