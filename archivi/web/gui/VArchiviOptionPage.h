#pragma once
#include "dedezov_gui_export.h"

#include <QWidget>

// A page of the program's options sheet: it shows its values when made and
// stores them on OK.
class DEDEZOV_GUI_EXPORT VArchiviOptionPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual QString Title() const = 0;
    // Stores the page's values; false keeps the sheet open on the page
    // (the page has told the user why).
    virtual bool OnOK() = 0;
};
