/*
 * Lists saved print options and lets the user select, open or delete them, either as a dialog or
 * as a page inside another sheet. The logic object holds the selection and the use flag; widget
 * signals pass changes to it, and refresh then reads back which controls are enabled. Where code
 * changes the list itself, signals are blocked so that the logic's selection stays the one that
 * counts.
 */
#include "VPrintOptionViewDlg.h"

#include "VArchiviResource.h"

#include <QCheckBox>
#include "VPOkCancelButtons.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

VPrintOptionViewDlg::VPrintOptionViewDlg(VPrintOption &options, VArchivi *archive, VPrintOptionView::Mode mode,
                                         int *useFlag, QWidget *parent)
    : VResizableDialog(parent), m_logic(options, archive, mode, useFlag), m_pList(new QListWidget(this)),
      m_pUse(new QCheckBox(VArchiviResource().LoadString(15902), this)),
      m_pDelete(new QPushButton(VArchiviResource().LoadString(15900), this)),
      m_pOpen(new QPushButton(VArchiviResource().LoadString(15901), this))
{
    setObjectName(QStringLiteral("VPrintOptionViewDlg"));
    setWindowTitle(VArchiviResource().LoadString(15903));
    SetPlacementName(QStringLiteral("Dedezov-VPrintOptionViewDlg"));
    m_pList->setObjectName(QStringLiteral("list8022"));
    m_pUse->setObjectName(QStringLiteral("check8013"));
    m_pDelete->setObjectName(QStringLiteral("button8090"));
    m_pOpen->setObjectName(QStringLiteral("button8167"));
    m_pList->addItems(m_logic.GetNames());

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_pDelete);
    buttons->addWidget(m_pOpen);
    buttons->addStretch();
    auto *middle = new QHBoxLayout;
    middle->addWidget(m_pList, 1);
    middle->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pUse);
    layout->addLayout(middle, 1);
    if (mode == VPrintOptionView::DialogMode) {
        m_pUse->hide();
        auto *box = VPOkCancelButtons(this);
        layout->addWidget(box);
    } else {
        // A page of another sheet: no title bar, grip or buttons of its own.
        setWindowFlags(Qt::Widget);
        setSizeGripEnabled(false);
    }
    // Set before the connection below, so loading the state does not call SetUse.
    m_pUse->setChecked(m_logic.IsUse());

    connect(m_pList, &QListWidget::currentRowChanged, this, [this](int row) {
        m_logic.Select(row);
        refresh();
    });
    connect(m_pUse, &QCheckBox::toggled, this, [this](bool on) {
        m_logic.SetUse(on);
        refresh();
    });
    connect(m_pDelete, &QPushButton::clicked, this, [this] {
        // The row is read before Delete, because the logic's selection may be different afterwards
        // and the list must drop the old row.
        const int row = m_logic.GetSelected();
        m_logic.Delete();
        // Taking an item out can change the current row. Unblocked, that would call Select with a
        // row of the list's choosing and override the selection the logic made.
        QSignalBlocker block(m_pList);
        // takeItem gives up ownership, so the item is deleted here; for a row outside the list it
        // returns null and the delete does nothing.
        delete m_pList->takeItem(row);
        m_pList->setCurrentRow(m_logic.GetSelected());
        // The blocked signal would normally have led to this call, so it is made by hand.
        refresh();
    });
    connect(m_pOpen, &QPushButton::clicked, this, [this] { m_logic.Open(); });
    {
        // The logic already has this selection, so the list only has to show it.
        QSignalBlocker block(m_pList);
        m_pList->setCurrentRow(m_logic.GetSelected());
    }
    refresh();
}

void VPrintOptionViewDlg::refresh()
{
    m_pList->setEnabled(m_logic.IsListEnabled());
    m_pDelete->setEnabled(m_logic.CanDelete());
    m_pOpen->setEnabled(m_logic.CanOpen());
}

void VPrintOptionViewDlg::accept()
{
    // Ok runs before the dialog closes; closing by Cancel does not reach it.
    m_logic.Ok();
    VResizableDialog::accept();
}
