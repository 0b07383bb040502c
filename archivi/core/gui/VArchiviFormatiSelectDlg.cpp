/*
 * Edits the display patterns of a grid supplied by the caller, using a picker window in place of a
 * cell editor. PickerDelegate queues a call to Pick, which runs the current picker and writes a
 * confirmed pattern straight into the grid. Cancel therefore undoes nothing here; it only makes
 * Run answer 0.
 */
#include "VArchiviFormatiSelectDlg.h"
#include "VArchiviFormatiSelectGrid.h"

#include "VGridDelegate.h"
#include "VGridView.h"
#include "VDateSelect.h"
#include "VNumberSelect.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

int defaultPicker(bool date, QString &pattern, QWidget *parent)
{
    return date ? VDateSelect::Select(parent, pattern) : VNumberSelect::Select(parent, pattern);
}

// Shared by the whole process, so SetPicker also affects dialogs already open.
VArchiviFormatiSelectDlg::Picker g_picker = defaultPicker;

// The pattern cell edits through the picker, never in place.
class PickerDelegate : public VGridDelegate {
public:
    PickerDelegate(VGridCore *core, VArchiviFormatiSelectDlg *dlg) : VGridDelegate(core, dlg), m_dlg(dlg) {}
    QWidget *createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        // Queued so that the modal picker opens only after the view has finished asking for an
        // editor; the null result leaves none in the cell. With the dialog as context, a pending
        // call is dropped if the dialog is destroyed. Model rows count from 0, grid rows from 1:
        // index row 0 becomes Pick(1).
        QMetaObject::invokeMethod(m_dlg, [dlg = m_dlg, row = index.row() + 1] { dlg->Pick(row); }, Qt::QueuedConnection);
        return nullptr;
    }

private:
    VArchiviFormatiSelectDlg *m_dlg;
};

} // namespace

VArchiviFormatiSelectDlg::VArchiviFormatiSelectDlg(VArchiviFormatiSelectGrid &grid, QWidget *parent)
    : VResizableDialog(parent)
    , m_grid(grid)
{
    setObjectName(QStringLiteral("VArchiviFormatiSelectDlg"));
    SetPlacementName(QStringLiteral("Dedezov-VArchiviFormatiSelectDlg"));
    setWindowTitle(QStringLiteral("Definizione Formati"));
    m_grid.LayoutLoad();
    m_view = new VGridView(&m_grid, this);
    m_view->setObjectName(QStringLiteral("grid"));
    m_view->setProperty("controlId", int(idGrid));
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setItemDelegateForColumn(1, new PickerDelegate(&m_grid, this));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_view, 1);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(560, 520);
}

VArchiviFormatiSelectDlg::~VArchiviFormatiSelectDlg()
{
    // Only the view is deleted: the grid is a reference to the caller's object.
    delete m_view;
}

void VArchiviFormatiSelectDlg::Pick(int row)
{
    QString pattern = m_grid.GetPattern(row);
    if (g_picker(m_grid.IsDateRow(row), pattern, this))
        m_grid.SetPattern(row, pattern);
}

void VArchiviFormatiSelectDlg::done(int result)
{
    // Both accept and reject end in done, so the layout is saved either way.
    m_view->SaveLayout();
    VResizableDialog::done(result);
}

void VArchiviFormatiSelectDlg::SetPicker(Picker picker)
{
    g_picker = picker ? picker : defaultPicker;
}

int VArchiviFormatiSelectDlg::Run(VArchiviFormatiSelectGrid &grid, QObject *parent)
{
    VArchiviFormatiSelectDlg dlg(grid, qobject_cast<QWidget *>(parent));
    return dlg.exec() == QDialog::Accepted ? 1 : 0;
}
