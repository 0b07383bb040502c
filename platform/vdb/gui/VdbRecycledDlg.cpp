/*
 * Shows a recordset's deleted rows and passes the user's wishes to a bin object that loads,
 * restores and removes them. The layer reaches it through the two callbacks set by Install: one
 * opens or raises the dialog, the other tells whether one is open. Both look it up in a shared
 * table keyed by recordset address, which the constructor fills and the destructor clears.
 * Restoring and removing act on the selected ids and then reload the whole list from the bin.
 */
#include "VdbRecycledDlg.h"
#include "VdbRecycledBin.h"

#include "VDate.h"
#include "VPrompt.h"
#include "VResourceLanguage.h"

#include <QDialogButtonBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const VResourceLanguage &texts()
{
    static const VResourceLanguage r(QStringLiteral("Vdb"));
    return r;
}

QHash<const VdbRecordset *, VdbRecycledDlg *> &openDialogs()
{
    static QHash<const VdbRecordset *, VdbRecycledDlg *> h;
    return h;
}

// The list drags the selected entries as the recycled-items stream.
class RecycledList : public QTreeWidget {
public:
    RecycledList(VdbRecycledBin &bin, QWidget *parent) : QTreeWidget(parent), m_bin(bin) {}

protected:
    QStringList mimeTypes() const override { return {m_bin.GetMime()}; }
    // The drag carries the row ids that Reload stored in column 0, not the texts shown, in the
    // same format that mimeTypes announces. The caller takes ownership of the returned object.
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override
    {
        QList<long> ids;
        for (QTreeWidgetItem *i : items)
            ids << long(i->data(0, Qt::UserRole).toLongLong());
        auto *mime = new QMimeData;
        mime->setData(m_bin.GetMime(), m_bin.Stream(ids));
        return mime;
    }

private:
    // Borrowed from the dialog, which deletes the bin before its child widgets are destroyed, so
    // nothing in the list's destruction may use it.
    VdbRecycledBin &m_bin;
};

// The recordset must not be null, since a new dialog takes it by reference. A parent that is null
// or no widget gives a dialog without parent. The dialog is modeless, so the returned 1 does not
// mean that the user has finished.
int showDialog(VdbRecordset *recordset, QObject *parent)
{
    VdbRecycledDlg *dlg = VdbRecycledDlg::Find(recordset);
    if (!dlg) {
        dlg = new VdbRecycledDlg(*recordset, qobject_cast<QWidget *>(parent));
        // Closing must destroy the dialog, because only the destructor takes it out of the table.
        // A dialog merely hidden would still be reported as shown.
        dlg->setAttribute(Qt::WA_DeleteOnClose);
    }
    dlg->show();
    dlg->raise();
    return 1;
}

int isDialogShown(const VdbRecordset *recordset)
{
    return VdbRecycledDlg::Find(recordset) ? 1 : 0;
}
} // namespace

VdbRecycledDlg::VdbRecycledDlg(VdbRecordset &recordset, QWidget *parent)
    : QDialog(parent)
    , m_bin(new VdbRecycledBin(recordset))
{
    setObjectName(QStringLiteral("VdbRecycledDlg"));
    setWindowTitle(texts().LoadString(110));
    m_list = new RecycledList(*m_bin, this);
    m_list->setObjectName(QStringLiteral("list"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setDragEnabled(true);
    m_list->setDragDropMode(QAbstractItemView::DragOnly);
    m_list->setHeaderLabels({texts().LoadString(111), texts().LoadString(112), texts().LoadString(113)});
    m_list->header()->resizeSection(0, 220);
    m_list->header()->resizeSection(1, 120);
    m_restore = new QPushButton(texts().LoadString(114), this);
    m_restore->setObjectName(QStringLiteral("restore"));
    m_remove = new QPushButton(texts().LoadString(115), this);
    m_remove->setObjectName(QStringLiteral("remove"));
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_restore, QDialogButtonBox::ActionRole);
    buttons->addButton(m_remove, QDialogButtonBox::ActionRole);
    buttons->addButton(texts().LoadString(117), QDialogButtonBox::RejectRole);
    auto *hint = new QLabel(texts().LoadString(118), this);
    hint->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(hint);
    layout->addWidget(buttons);
    connect(m_restore, &QPushButton::clicked, this, &VdbRecycledDlg::RestoreSelected);
    connect(m_remove, &QPushButton::clicked, this, &VdbRecycledDlg::RemoveSelected);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] {
        const bool any = !Selected().isEmpty();
        m_restore->setEnabled(any);
        m_remove->setEnabled(any);
    });
    resize(520, 320);
    // The table holds one entry per recordset and a second insert would replace it, so Find is
    // asked before a dialog is made, as showDialog does.
    openDialogs().insert(&recordset, this);
    Reload();
}

VdbRecycledDlg::~VdbRecycledDlg()
{
    // The key is read from the bin, so the entry has to go before the bin is deleted.
    openDialogs().remove(&m_bin->GetRecordset());
    delete m_bin;
}

VdbRecycledDlg *VdbRecycledDlg::Find(const VdbRecordset *recordset)
{
    return openDialogs().value(recordset, nullptr);
}

void VdbRecycledDlg::Reload()
{
    m_bin->Load();
    m_list->clear();
    for (const VdbRecycledRow &r : m_bin->Rows()) {
        auto *item = new QTreeWidgetItem(m_list, {r.name, m_bin->PositionText(r), VDate(r.deleted, QStringLiteral("gg/MM/aaaa HH:mm"))});
        // Stored as qlonglong for QVariant; Selected and mimeData turn it back into long.
        item->setData(0, Qt::UserRole, qlonglong(r.id));
    }
    // The new items start unselected, so both buttons go off here without waiting for a selection
    // signal.
    m_restore->setEnabled(false);
    m_remove->setEnabled(false);
}

QList<long> VdbRecycledDlg::Selected() const
{
    QList<long> ids;
    for (QTreeWidgetItem *i : m_list->selectedItems())
        ids << long(i->data(0, Qt::UserRole).toLongLong());
    return ids;
}

// Asks no question and, unlike RemoveSelected, passes an empty list on to the bin as well.
void VdbRecycledDlg::RestoreSelected()
{
    m_bin->Restore(Selected());
    Reload();
}

void VdbRecycledDlg::RemoveSelected()
{
    // Read before the question, so the rows removed are the ones selected when the user asked. An
    // answer other than yes changes nothing.
    const QList<long> ids = Selected();
    if (ids.isEmpty())
        return;
    if (VPrompt::Current().MessageBox(texts().LoadString(116), VPrompt::MB_YESNO | VPrompt::MB_ICONQUESTION) != VPrompt::IDYES)
        return;
    m_bin->Remove(ids);
    Reload();
}

void VdbRecycledDlg::Install()
{
    VdbRecordset::SetRecycledDialog(showDialog, isDialogShown);
}
