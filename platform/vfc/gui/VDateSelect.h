/*
 * Narrows the pattern picker to dates.
 */
#pragma once
#include "vfc_gui_export.h"
#include "VPatternSelect.h"

// The picker of date patterns.
class VFC_GUI_EXPORT VDateSelect : public VPatternSelect {
    Q_OBJECT
public:
    explicit VDateSelect(QWidget *parent = nullptr);
    // Returns false and leaves text alone when the user cancels.
    static bool Select(QWidget *parent, QString &text);
};
