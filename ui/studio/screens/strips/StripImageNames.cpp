/*
 * Fetches strip images by name from the shared image store.
 */
#include "ui/studio/screens/strips/StripImageNames.h"

#include "ui/kit/ImageStore.h"

NamedImage StripImageNames::named(const std::string& name)
{
    return ImageStore::shared().imageNamed(name);
}
