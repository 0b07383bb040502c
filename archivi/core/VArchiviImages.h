#pragma once
#include "dedezov_export.h"
#include <QString>
#include <QStringList>

// Images of archive kinds, named by resource path so that logic stays free
// of pixels; a widget turns the paths into icons.

// The small image of a type code: the folder image for 250, the kind's own
// for a registered code; empty for an unregistered one.
DEDEZOV_EXPORT QString VArchiviGetIcon(int type);

// The images of a list: with `byType`, one per type code 0 to 16 (the
// unregistered-code image for codes without a kind), then the image of the
// type-250 kind (of the job kind when 250 is not registered) and the job
// image again; otherwise the image of every registered kind in registration
// order, then the job image. `images` starts with the images of the bitmap
// `bitmapId` (the caller's own); `extra` reserves room for the caller's.
DEDEZOV_EXPORT void VArchiviLoadImage(QStringList &images, int bitmapId, int extra, int byType);
