#include "addons/common/images.h"

QPixmap addOnPixmap(const QString& name)
{
    return {":/images/" KV_IMAGE_COLLECTION "/" + name};
}
