#pragma once
#include "dedezov_export.h"
#include <QList>
#include <QString>
#include <QStringList>

class VPrintOptionPrint;

// The chooser page of a print's settings sheet, apart from its window: the
// titles of the sheet's other pages, each paired with the code at the same
// place among the print's codes and ticked when that page is shown.
// Applying shows the ticked pages and hides the others.
class DEDEZOV_EXPORT VPrintOptionChooser {
public:
    struct Item {
        QString title;
        QChar code;    // null when the print has fewer codes than pages
        bool checked = false;
    };

    VPrintOptionChooser(VPrintOptionPrint &print, const QStringList &pageTitles);

    const QList<Item> &GetItems() const { return m_items; }
    void SetChecked(int index, bool checked);
    void Apply();

private:
    VPrintOptionPrint &m_print;
    QList<Item> m_items;
};
