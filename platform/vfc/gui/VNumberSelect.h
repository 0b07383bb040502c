#pragma once
#include "vfc_gui_export.h"
#include "VPatternSelect.h"

// The picker of number patterns.
class VFC_GUI_EXPORT VNumberSelect : public VPatternSelect {
    Q_OBJECT
public:
    explicit VNumberSelect(QWidget *parent = nullptr);
    // Runs the picker on text; true with the chosen pattern in text when
    // the user confirmed it.
    static bool Select(QWidget *parent, QString &text);
};
