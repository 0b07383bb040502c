#pragma once
#include "dedezov_gui_export.h"

#include <QIcon>
#include <QString>

// The icon of an archive kind's image path (VArchiviGetIcon): the kind's
// own drawing, or the style's file icon when the path names none. Drawings
// are SVG, which report no fixed sizes: the file's presence is the test.
DEDEZOV_GUI_EXPORT QIcon VArchiviTypeIcon(const QString &path);

// The library's own picture of a job (the job kind's drawing), where a job
// row is drawn apart from the folders.
DEDEZOV_GUI_EXPORT QIcon VArchiviJobIcon();
