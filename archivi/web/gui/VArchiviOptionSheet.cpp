/*
 * Options dialog that gathers pages as tabs and, on OK, has them store their values one after
 * another in tab order. The four functions at the end add the library's own pages through one
 * template, which first asks the configuration registry for permission.
 */
#include "VArchiviOptionSheet.h"
#include "COptionAdvanced.h"
#include "COptionBancheDati.h"
#include "COptionConnection.h"
#include "COptionDirectory.h"

#include "VArchiviResource.h"
#include "VConfigRegistry.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

VArchiviOptionSheet::VArchiviOptionSheet(QWidget *parent)
    : QDialog(parent)
    , m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("VArchiviOptionSheet"));
    setWindowTitle(VArchiviLoadString(16974));
    m_tabs->setObjectName(QStringLiteral("pages"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(VArchiviLoadString(16944));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(buttons);
}

void VArchiviOptionSheet::AddPage(VArchiviOptionPage *page)
{
    // The tab widget becomes the page's parent and deletes it with the sheet.
    m_tabs->addTab(page, page->Title());
}

// Storing is not all or nothing: if the second of four pages refuses, the first has already stored
// and the last two are not asked. The next OK starts from the first page again, so OnOK must bear
// repeated calls.
void VArchiviOptionSheet::accept()
{
    for (int i = 0; i < m_tabs->count(); ++i) {
        // The cast relies on each tab having come through AddPage; a plain widget added through
        // Tabs() would break it.
        auto *page = static_cast<VArchiviOptionPage *>(m_tabs->widget(i));
        if (!page->OnOK()) {
            m_tabs->setCurrentIndex(i);
            return;
        }
    }
    QDialog::accept();
}

namespace {
// With a null sheet, or without the right to modify, no page is made and nothing is reported.
template <typename Page>
void addIfAllowed(VArchiviOptionSheet *sheet)
{
    if (sheet && VConfigRegistry().CanModify())
        sheet->AddPage(new Page(sheet));
}
} // namespace

void VArchiviOptionAdvanced(VArchiviOptionSheet *sheet) { addIfAllowed<COptionAdvanced>(sheet); }
void VArchiviOptionBancheDati(VArchiviOptionSheet *sheet) { addIfAllowed<COptionBancheDati>(sheet); }
void VArchiviOptionConnection(VArchiviOptionSheet *sheet) { addIfAllowed<COptionConnection>(sheet); }
void VArchiviOptionDirectory(VArchiviOptionSheet *sheet) { addIfAllowed<COptionDirectory>(sheet); }
