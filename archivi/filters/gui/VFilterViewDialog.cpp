/*
 * Wraps a filter pane in a modeless, resizable dialog with Reset and Close buttons. The pane does
 * the filter work; the dialog connects it to the parent window and turns a Reset click into a pane
 * command.
 */
#include "VFilterViewDialog.h"
#include "VArchiviResource.h"
#include "VCmdTarget.h"
#include "VFilterView.h"
#include <QGridLayout>
#include <QPushButton>

VFilterViewDialog::VFilterViewDialog(QWidget *parent)
    : VResizableDialog(parent)
    , m_pane(new VFilterView(this))
{
    setObjectName(QStringLiteral("filterViewDialog"));
    setWindowTitle(VArchiviLoadString(15453));
    setModal(false);
    m_pane->setObjectName(QStringLiteral("pane12114"));
    m_pane->SetInDialog();
    // The window that made the dialog gets the change and show/hide commands.
    if (auto *site = dynamic_cast<VCmdTarget *>(parent))
        m_pane->SetSite(site);
    auto *reset = new QPushButton(VArchiviLoadString(15455), this);
    reset->setObjectName(QStringLiteral("button10010"));
    auto *close = new QPushButton(VArchiviLoadString(15454), this);
    close->setObjectName(QStringLiteral("button1"));
    connect(reset, &QPushButton::clicked, this, &VFilterViewDialog::OnBnClickedReset);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // The pane stretches; Reset keeps to the top right, Close to the bottom right.
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_pane, 0, 0, 3, 1);
    grid->addWidget(reset, 0, 1, Qt::AlignTop);
    grid->addWidget(close, 2, 1, Qt::AlignBottom);
    grid->setColumnStretch(0, 1);
    // The empty middle row takes all spare height, which keeps the two buttons apart at the top
    // and bottom.
    grid->setRowStretch(1, 1);
    resize(380, 420);
}

VFilterViewDialog::~VFilterViewDialog() = default;

void VFilterViewDialog::OnBnClickedReset()
{
    if (m_pane)
        m_pane->OnCmdMsg(49133, nullptr);
}
