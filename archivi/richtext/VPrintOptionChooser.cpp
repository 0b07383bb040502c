/*
 * Pairs page titles with a print's codes by position, holds the ticks in its own items, and
 * changes the print only when Apply passes the ticked codes to SetView.
 */
#include "VPrintOptionChooser.h"

#include "VPrintOptionPrint.h"

VPrintOptionChooser::VPrintOptionChooser(VPrintOptionPrint &print, const QStringList &pageTitles) : m_print(print)
{
    const QString codes = print.GetAllView();
    for (qsizetype i = 0; i < pageTitles.size(); ++i) {
        Item item;
        item.title = pageTitles.at(i);
        if (i < codes.size()) {
            item.code = codes.at(i);
            item.checked = print.IsView(item.code);
        }
        m_items.append(item);
    }
}

void VPrintOptionChooser::SetChecked(int index, bool checked)
{
    if (index >= 0 && index < m_items.size())
        m_items[index].checked = checked;
}

void VPrintOptionChooser::Apply()
{
    // With codes ABC and B unticked this gives AC, so SetView hides B.
    QString shown;
    for (const Item &item : std::as_const(m_items))
        if (item.checked && !item.code.isNull())
            shown += item.code;
    m_print.SetView(shown);
}
