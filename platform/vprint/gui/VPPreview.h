#pragma once
#include "vprint_gui_export.h"
#include "VPPageCollector.h"
#include <QObject>

class QPrintPreviewDialog;
class QPrinter;
class QWidget;

// Qt's print preview over pages already laid out: the preview paints them
// whenever it needs to, and printing from it sends the same pages.
class VPRINT_GUI_EXPORT VPPreview : public QObject {
    Q_OBJECT
public:
    explicit VPPreview(const VPPageCollector &pages, QObject *parent = nullptr);

    // The dialog, not yet shown; it is deleted with its parent.
    QPrintPreviewDialog *CreateDialog(QWidget *parent);
    int Exec(QWidget *parent);

    void Paint(QPrinter *printer);

private:
    VPPageCollector m_pages;
};
