/*
 * Shows what an export will write and then carries it out. Entering the page copies the
 * destination and the summary lines out of the shared model; Run hands the same model a progress
 * reporter tied to the page's bar and then tells the outcome in message boxes. The page keeps no
 * export state, so the model must hold the destination and the selection before it is entered.
 */
#include "VArchiviExportWizardDlgRiassunto.h"
#include "VArchiviCheckTreeWidget.h"
#include "VArchiviExportWizardModel.h"
#include "VArchiviProgressBar.h"

#include "VArchiviResource.h"
#include "VPrompt.h"

#include <QDir>

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QVBoxLayout>

VArchiviExportWizardDlgRiassunto::VArchiviExportWizardDlgRiassunto(VArchiviExportWizardModel &model, QWidget *parent)
    : QWizardPage(parent), m_model(model)
{
    setObjectName(QStringLiteral("VArchiviExportWizardDlgRiassunto"));
    setTitle(VArchiviLoadString(17313));
    m_dest = new QLabel(this);
    m_dest->setObjectName(QStringLiteral("dest"));
    m_dest->setWordWrap(true);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("list"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(VArchiviLoadString(17314), this));
    layout->addWidget(m_dest);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_progress);
}

void VArchiviExportWizardDlgRiassunto::initializePage()
{
    m_dest->setText(m_model.m_strDestination);
    // Going back and forward enters the page again, so the old lines go first or they would pile
    // up.
    m_list->clear();
    for (const VArchiviExportWizardModel::Line &line : m_model.Summary())
        new QListWidgetItem(VArchiviCheckTreeWidget::ImageIcon(line.image), line.shown, m_list);
}

void VArchiviExportWizardDlgRiassunto::Run()
{
    m_progress->show();
    VArchiviProgressBar progress(m_progress);
    const int written = m_model.ExportItems(&progress);
    // The two messages are independent: with 3 files written and 1 failed both appear, failures
    // first; with none written and none failed, neither does.
    if (!m_model.Failed().isEmpty())
        VPrompt::Current().MessageBox(VArchiviLoadString(17316) + QLatin1Char('\n') + m_model.Failed().join(QLatin1Char('\n')),
                                      VPrompt::MB_ICONEXCLAMATION);
    // The wizard closes on what it did.
    if (written > 0)
        VPrompt::Current().MessageBox(VArchiviLoadString(17358).arg(written).arg(QDir::toNativeSeparators(m_model.m_strDestination)),
                                      VPrompt::MB_ICONINFORMATION);
}
