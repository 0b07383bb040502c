#pragma once
#include "lumolink_gui_export.h"
#include "CFindFamily.h"

#include <QIcon>

// Icons of the result rows by family and image number, as the workers
// number them: price list 0 an article with rows below, 2 one without;
// specifications 0; safety six images per phase type from its display
// position on; maintenance the module's unit images.
class LUMOLINK_GUI_EXPORT CFindImages {
public:
    static QIcon Icon(CFindFamily family, int image);
    // The icon of an entry of the safety phase-type choice (0 "Tutti": none).
    static QIcon SicTypeIcon(int entry);
};
