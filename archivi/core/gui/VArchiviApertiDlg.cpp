/*
 * Shows the sessions that hold one archive open and turns the user's answer into a number for the
 * caller of Run. The grid is loaded before a view is put on it. OK and Cancel both save the layout
 * and then close the recordset.
 */
#include "VArchiviApertiDlg.h"
#include "VArchiviApertiGrid.h"
#include "VArchiviResource.h"

#include "VGridView.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

VArchiviApertiDlg::VArchiviApertiDlg(VdbDatabase *database, long id, QWidget *parent)
    : VResizableDialog(parent)
    , m_grid(new VArchiviApertiGrid)
{
    setObjectName(QStringLiteral("VArchiviApertiDlg"));
    SetPlacementName(QStringLiteral("Dedezov-VArchiviApertiDlg"));
    setWindowTitle(VArchiviResource().LoadString(15990));
    m_grid->Load(database, id);
    m_grid->LayoutLoad();
    m_view = new VGridView(m_grid, this);
    m_view->setObjectName(QStringLiteral("grid"));
    m_view->setProperty("controlId", int(idGrid));
    auto *text = new QLabel(VArchiviResource().LoadString(15193), this);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    auto *clear = buttons->addButton(VArchiviResource().LoadString(15991), QDialogButtonBox::ActionRole);
    clear->setObjectName(QStringLiteral("clear"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_view, 1);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &VArchiviApertiDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &VArchiviApertiDlg::reject);
    connect(clear, &QPushButton::clicked, this, &VArchiviApertiDlg::OnClear);
    resize(360, 260);
}

// The view works on the grid and so goes first; left to Qt as a child widget, it would be
// destroyed after the grid.
VArchiviApertiDlg::~VArchiviApertiDlg()
{
    delete m_view;
    delete m_grid;
}

// A successful Clear goes straight to the base accept, so Run answers 1 as after OK; otherwise the
// dialog stays open.
void VArchiviApertiDlg::OnClear()
{
    if (m_grid->Clear())
        VResizableDialog::accept();
}

void VArchiviApertiDlg::accept()
{
    m_view->SaveLayout();
    m_grid->CloseRecordset();
    VResizableDialog::accept();
}

// QDialog sends the Escape key here too.
void VArchiviApertiDlg::reject()
{
    m_view->SaveLayout();
    m_grid->CloseRecordset();
    VResizableDialog::reject();
}

int VArchiviApertiDlg::Run(VdbDatabase *database, long id)
{
    VArchiviApertiDlg dlg(database, id);
    return dlg.exec() == QDialog::Accepted ? 1 : 2;
}
