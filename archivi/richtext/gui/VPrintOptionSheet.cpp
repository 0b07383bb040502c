/*
 * Collects settings pages, then decides which of them become tabs when the sheet is about to run.
 * AddPage only stores a page and its title; Prepare builds the tabs once, and accept applies the
 * chooser if there is one.
 */
#include "VPrintOptionSheet.h"

#include "VArchiviResource.h"
#include "VPrintOptionPage.h"
#include "VPrintOptionPrint.h"
#include "VPrintOptionSheetPages.h"

#include "VPOkCancelButtons.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

VPrintOptionSheet::VPrintOptionSheet(int withChooser, VPrintOptionPrint *print, QWidget *parent)
    : QDialog(parent), m_bChooser(withChooser), m_pPrint(print), m_pTabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("VPrintOptionSheet"));
    setWindowTitle(print ? print->GetName() : QString());
    m_pTabs->setObjectName(QStringLiteral("pages"));
    auto *buttons = VPOkCancelButtons(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs);
    layout->addWidget(buttons);
}

void VPrintOptionSheet::AddPage(QWidget *page, const QString &title)
{
    m_pages.append(page);
    m_titles.append(title);
    // The sheet owns the page from here on; it stays hidden because it may never get a tab.
    page->setParent(this);
    page->hide();
}

void VPrintOptionSheet::Prepare()
{
    if (m_bPrepared)
        return;
    // A page added after this point gets no tab, as later calls return early.
    m_bPrepared = true;
    if (m_bChooser && m_pPrint) {
        m_pChooser = new VPrintOptionPage(*m_pPrint, m_titles, this);
        m_pTabs->addTab(m_pChooser, VArchiviResource().LoadString(15904));
    }
    const QList<int> kept = m_pPrint ? VPrintOptionSheetPages(*m_pPrint, int(m_pages.size()), m_bChooser != 0)
                                     : QList<int>();
    // Without a print every page is kept. Otherwise, with three pages and kept holding 0 and 2,
    // page 1 is deleted and the other two keep their order.
    for (int i = 0; i < m_pages.size(); ++i) {
        if (!m_pPrint || kept.contains(i))
            m_pTabs->addTab(m_pages.at(i), m_titles.at(i));
        else
            m_pages.at(i)->deleteLater();
    }
}

int VPrintOptionSheet::DoModal()
{
    Prepare();
    return exec();
}

void VPrintOptionSheet::accept()
{
    // The chooser exists only if it was asked for and there is a print. Cancelling skips this
    // step, so its ticks are not applied.
    if (m_pChooser)
        m_pChooser->Apply();
    QDialog::accept();
}
