#pragma once
#include "dedezov_gui_export.h"
#include "VPrintOptionChooser.h"
#include <QWidget>

class QListWidget;

// The chooser page of a print's settings sheet (dialog 8139): a check list
// of the sheet's other pages; applying shows the ticked ones.
class DEDEZOV_GUI_EXPORT VPrintOptionPage : public QWidget {
    Q_OBJECT
public:
    VPrintOptionPage(VPrintOptionPrint &print, const QStringList &pageTitles, QWidget *parent = nullptr);

    void Apply();
    VPrintOptionChooser &Logic() { return m_logic; }

private:
    VPrintOptionChooser m_logic;
    QListWidget *m_pList;
};
