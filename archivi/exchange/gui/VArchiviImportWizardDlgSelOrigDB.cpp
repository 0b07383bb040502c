/*
 * Picks the database file the archives are taken from and opens it at once. The open database
 * belongs to the sheet's selection model, not to this page, and the wizard's Next button follows
 * whether it is open. Browsing sets the path, tries to open it and has the button state worked out
 * again.
 */
#include "VArchiviImportWizardDlgSelOrigDB.h"
#include "VArchiviImportWizardDlg.h"

#include "VArchiviResource.h"
#include "VFileDialog.h"
#include "VdbConnectionString.h"
#include "VdbDatabase.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

VArchiviImportWizardDlgSelOrigDB::VArchiviImportWizardDlgSelOrigDB(VArchiviImportWizardDlg &sheet, QWidget *parent)
    : QWizardPage(parent), m_sheet(sheet)
{
    setObjectName(QStringLiteral("VArchiviImportWizardDlgSelOrigDB"));
    setTitle(VArchiviLoadString(17350));
    m_label = new QLabel(this);
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("path"));
    // The user can change the path only through the browse button, so each path chosen is followed
    // by an attempt to open it.
    m_path->setReadOnly(true);
    auto *browseButton = new QPushButton(VArchiviLoadString(17352), this);
    browseButton->setObjectName(QStringLiteral("browse"));
    connect(browseButton, &QPushButton::clicked, this, &VArchiviImportWizardDlgSelOrigDB::browse);
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_label, 0, 0, 1, 2);
    grid->addWidget(m_path, 1, 0);
    grid->addWidget(browseButton, 1, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
}

void VArchiviImportWizardDlgSelOrigDB::initializePage()
{
    m_label->setText(VArchiviLoadString(m_sheet.m_nKind == VArchiviImportRiepModel::kindBanche ? 15123 : 15124));
}

// QWizard keeps Next disabled while this is false, so the archive page cannot be reached without
// an open source; the null test covers the time before one exists.
bool VArchiviImportWizardDlgSelOrigDB::isComplete() const
{
    VdbDatabase *source = m_sheet.SelBanche().GetSource();
    return source && source->IsOpen();
}

bool VArchiviImportWizardDlgSelOrigDB::OpenSource()
{
    const bool ok = m_sheet.SelBanche().OpenSource(m_path->text()) != 0;
    // Sent after a failure too: QWizard asks isComplete again only on this signal, and a failed
    // attempt may have changed the source.
    emit completeChanged();
    return ok;
}

void VArchiviImportWizardDlgSelOrigDB::browse()
{
    // Two filters parted by ";;": the database extension first, then every file.
    const QString filter = VArchiviLoadString(17350) + QStringLiteral(" (*.%1);;* (*)").arg(QString::fromLatin1(VdbConnectionString::s_lpszMSJetExtension));
    const QString file = VFileDialog::GetOpenFileName(this, VArchiviLoadString(17350), QString(), filter);
    // Cancelling keeps the path and the database opened earlier.
    if (file.isEmpty())
        return;
    m_path->setText(file);
    OpenSource();
}
