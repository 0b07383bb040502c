#pragma once
#include "dedezov_gui_export.h"
#include <QDialog>
#include <QStringList>

class QTabWidget;
class VPrintOptionPage;
class VPrintOptionPrint;

// The settings sheet of a named print, titled with its name. The caller adds
// one page per code of the print, in code order; with the chooser, the
// chooser page comes first and lists them; without it, the pages the user
// hid are left out when the sheet runs.
class DEDEZOV_GUI_EXPORT VPrintOptionSheet : public QDialog {
    Q_OBJECT
public:
    VPrintOptionSheet(int withChooser, VPrintOptionPrint *print, QWidget *parent = nullptr);

    void AddPage(QWidget *page, const QString &title);
    // Drops the hidden pages (without the chooser) and builds the chooser's
    // list (with it); DoModal does it before it runs.
    void Prepare();
    int DoModal();
    QTabWidget *Tabs() const { return m_pTabs; }
    VPrintOptionPage *Chooser() const { return m_pChooser; }

    void accept() override;

private:
    int m_bChooser;
    VPrintOptionPrint *m_pPrint;
    QTabWidget *m_pTabs;
    QList<QWidget *> m_pages;
    QStringList m_titles;
    VPrintOptionPage *m_pChooser = nullptr;
    bool m_bPrepared = false;
};
