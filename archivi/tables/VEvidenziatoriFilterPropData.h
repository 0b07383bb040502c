#pragma once
#include "dedezov_export.h"
#include "VEvidenziatore.h"
#include "VFilterDBTreePropertyData.h"

#include <functional>

// What the property window of a highlighter holds: its colour, name and
// whether rows carrying it are shown, locked and printed. The filter fills
// it (from the row when editing), the window shows it, the filter writes it.
class DEDEZOV_EXPORT VEvidenziatoriFilterPropData : public VFilterDBTreePropertyData {
public:
    VEvidenziatoriFilterPropData(VFilterDBTree *owner, int commandType, qint32 id);
    ~VEvidenziatoriFilterPropData() override;

    // A new highlighter: no colour, shown, not locked, printed.
    VEvidenziatore m_values;

    // Runs the highlighter's window (installed by the library's widgets);
    // without one nothing is shown and the answer is no.
    using Runner = std::function<bool(VEvidenziatoriFilterPropData &data)>;
    static void SetRunner(Runner runner);
    bool DoModal() override;
};
