/*
 * Edits the highlighters of one archive list in a grid laid over a table that the window owns. The
 * constructor opens the table, builds the grid on it and the view on the grid, and the destructor
 * starts from the view, so nothing outlives what it reads. OnColor writes a picked colour into the
 * focused row, while both ways of closing first commit the open editor and the row. A static
 * initialiser makes Show the editor of the highlighters' filter item.
 */
#include "VEvidenziatoriDlg.h"
#include "VArchiviResource.h"
#include "VEvidenziatoriColorColumn.h"
#include "VEvidenziatoriFilter.h"
#include "VEvidenziatoriGrid.h"
#include "VEvidenziatoriTable.h"

#include "VException.h"
#include "VGridView.h"
#include "VdbRecordset.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The highlighters' filter item opens this window once the library's
// widgets are loaded.
const bool s_editorInstalled = [] {
    VEvidenziatoriFilter::SetEditor([](VdbDatabase *database, long idArchivio, unsigned char listType) {
        VEvidenziatoriDlg::Show(database, idArchivio, listType, QApplication::activeWindow());
    });
    return true;
}();

} // namespace

VEvidenziatoriDlg::VEvidenziatoriDlg(VdbDatabase *database, long idArchivio, unsigned char listType, QWidget *parent)
    : VResizableDialog(parent), m_table(std::make_unique<VEvidenziatoriTable>(database))
{
    setObjectName(QStringLiteral("VEvidenziatoriDlg"));
    setWindowTitle(VArchiviLoadString(15606));
    try {
        m_table->Open(idArchivio, listType);
    } catch (const VException &e) {
        e.ReportError();
    }
    m_grid = std::make_unique<VEvidenziatoriGrid>(*m_table);
    // After a failed open, already reported above, the grid is still built but stays unloaded, so
    // the window can appear and be closed.
    if (m_table->IsOpen())
        m_grid->Load();
    m_view = new VGridView(m_grid.get(), this);
    m_view->setObjectName(QStringLiteral("grid"));
    m_view->setProperty("controlId", int(idGrid));
    m_colorButton = new QPushButton(VArchiviLoadString(15607) + QStringLiteral("..."), this);
    m_colorButton->setObjectName(QStringLiteral("color"));
    m_colorButton->setAutoDefault(false);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, this);
    buttons->setCenterButtons(true);
    buttons->button(QDialogButtonBox::Ok)->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &VEvidenziatoriDlg::accept);
    connect(m_colorButton, &QPushButton::clicked, this, &VEvidenziatoriDlg::OnColor);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_colorButton);
    bottom->addWidget(buttons, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_view, 1);
    layout->addLayout(bottom);
    resize(460, 300);
    m_view->setFocus();
}

VEvidenziatoriDlg::~VEvidenziatoriDlg()
{
    // The view is deleted by hand because the members, the grid among them, are destroyed before
    // QWidget deletes its children; the view would otherwise outlive its grid.
    delete m_view;
}

void VEvidenziatoriDlg::OnColor()
{
    const int row = m_grid->GetFocusRow();
    // Only rows from 1 up can take a colour; with no such row in focus the button does nothing.
    if (row <= 0)
        return;
    const QVariant current = m_grid->CellGetEdit(row, 0);
    QColor start = Qt::yellow;
    // The cell's text carries a square character (U+25A0) beside the colour, and QColor can read
    // the text only without it. An empty cell starts the dialog on yellow.
    if (current.isValid() && !current.toString().isEmpty())
        start = QColor(current.toString().remove(QChar(0x25A0)).trimmed());
    const QColor chosen = QColorDialog::getColor(start, this, VArchiviLoadString(15607),
                                                 QColorDialog::DontUseNativeDialog);
    // An invalid colour means the dialog was cancelled, and the row keeps its own. The mask drops
    // the alpha byte: opaque yellow 0xFFFFFF00 becomes 0xFFFF00.
    if (chosen.isValid())
        m_grid->SetColor(row, chosen.rgb() & 0xFFFFFF);
    m_view->setFocus();
}

bool VEvidenziatoriDlg::StorePending()
{
    // The editor has to give its value to the row before the row is stored; a refusal at either
    // step keeps the window open.
    return m_view->CommitEditor() && m_grid->CommitRow();
}

void VEvidenziatoriDlg::accept()
{
    if (StorePending())
        VResizableDialog::accept();
}

void VEvidenziatoriDlg::reject()
{
    // Esc stores the row as OK does, so it does not undo what was typed.
    if (StorePending())
        VResizableDialog::reject();
}

int VEvidenziatoriDlg::Show(VdbDatabase *database, long idArchivio, unsigned char listType, QWidget *parent)
{
    VEvidenziatoriDlg dlg(database, idArchivio, listType, parent);
    dlg.exec();
    // The answer is 1 however the window was closed.
    return 1;
}
