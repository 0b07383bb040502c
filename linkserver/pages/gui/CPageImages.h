#pragma once
#include "lumolink_gui_export.h"
#include <QIcon>

// The images of the tree pages, drawn here (16 pixels): by family, the
// image numbers their pages give their items.
class LUMOLINK_GUI_EXPORT CPageImages {
public:
    // Specifications: 0 a chapter, 2 an article.
    static QIcon Capitolati(int image);
    // Maintenance: 0-4 the unit levels, 5 technical sheet, 6 requirements,
    // 7 anomalies, 8 interventions, 9 a unit of the equipment.
    static QIcon Manutenzione(int image);
    // Safety: six per display order of the phase type (closed, open, leaf,
    // then the same framed for a marked phase).
    static QIcon Sicurezza(int image);
};
