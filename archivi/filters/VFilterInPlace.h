#pragma once
#include "dedezov_export.h"
#include <QString>

// The control open over a node to edit its value in place, as the pane's
// logic sees it: an edit field or a combo box. The window makes the real
// control; without a window the pane keeps a headless one, so its logic runs
// without a screen.
class DEDEZOV_EXPORT VFilterInPlace {
public:
    virtual ~VFilterInPlace();
    // The shown text (a combo's edit text or selected entry).
    virtual QString GetText() const = 0;
    virtual void SetText(const QString &text) = 0;
    // The chosen entry of a combo box; -1 none (always for edit fields).
    virtual int GetCurSel() const = 0;
    virtual void SetCurSel(int index) = 0;
};
