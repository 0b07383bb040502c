#pragma once
#include "vfc_export.h"
#include <QString>

#include <functional>

// Source of the patterns with which number and date edit controls show
// their values, asked by pattern type. When a pattern changes, the owner
// calls RefreshAllEditControls so that every control redraws.
class VFC_EXPORT VfcEditControlFormat {
public:
    virtual ~VfcEditControlFormat();
    virtual QString GetControlFormat(int type) const = 0;

    // Tells every registered number and date edit control to redraw.
    static void RefreshAllEditControls();
    // Edit controls register a redraw; the id removes it again.
    static int AddRefreshListener(std::function<void()> listener);
    static void RemoveRefreshListener(int id);
};
