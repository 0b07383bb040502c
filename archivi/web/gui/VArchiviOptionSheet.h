#pragma once
#include "dedezov_gui_export.h"

#include <QDialog>

class QTabWidget;
class VArchiviOptionPage;

// The options sheet a program shows: its own pages and those the library
// adds. OK stores every page; a page that refuses keeps the sheet open on it.
class DEDEZOV_GUI_EXPORT VArchiviOptionSheet : public QDialog {
    Q_OBJECT
public:
    explicit VArchiviOptionSheet(QWidget *parent = nullptr);

    // Takes the page.
    void AddPage(VArchiviOptionPage *page);
    QTabWidget *Tabs() const { return m_tabs; }
    void accept() override;

private:
    QTabWidget *m_tabs;
};

// The library's four pages, each added only when the user may change the
// suite's configuration.
DEDEZOV_GUI_EXPORT void VArchiviOptionAdvanced(VArchiviOptionSheet *sheet);
DEDEZOV_GUI_EXPORT void VArchiviOptionBancheDati(VArchiviOptionSheet *sheet);
DEDEZOV_GUI_EXPORT void VArchiviOptionConnection(VArchiviOptionSheet *sheet);
DEDEZOV_GUI_EXPORT void VArchiviOptionDirectory(VArchiviOptionSheet *sheet);
