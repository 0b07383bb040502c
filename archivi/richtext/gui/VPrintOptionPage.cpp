/*
 * Shows the chooser's items as a check list and sends each tick to the logic, which puts the
 * choice into effect only on Apply.
 */
#include "VPrintOptionPage.h"

#include <QListWidget>
#include <QVBoxLayout>

VPrintOptionPage::VPrintOptionPage(VPrintOptionPrint &print, const QStringList &pageTitles, QWidget *parent)
    : QWidget(parent), m_logic(print, pageTitles), m_pList(new QListWidget(this))
{
    setObjectName(QStringLiteral("VPrintOptionPage"));
    m_pList->setObjectName(QStringLiteral("list8022"));
    for (const VPrintOptionChooser::Item &item : m_logic.GetItems()) {
        auto *row = new QListWidgetItem(item.title, m_pList);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(item.checked ? Qt::Checked : Qt::Unchecked);
    }
    // Connected after the list is filled, so the initial check states are not reported as changes.
    // The row number serves as the item's index, so the list must keep the order of GetItems.
    connect(m_pList, &QListWidget::itemChanged, this,
            [this](QListWidgetItem *item) { m_logic.SetChecked(m_pList->row(item), item->checkState() == Qt::Checked); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pList);
}

void VPrintOptionPage::Apply()
{
    m_logic.Apply();
}
