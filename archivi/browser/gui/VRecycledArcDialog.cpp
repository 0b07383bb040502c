/*
 * Lists the contents of a recycle bin and lets the user delete rows, empty the bin or drag rows
 * out. The work is done by m_bin; after a change RefreshList reads the bin again and rebuilds the
 * tree instead of editing rows in place. Each row carries its catalogue id, which SelectedIds
 * collects for both deleting and dragging. VRecycledArc keeps at most one such window, and its
 * Show opens and removes it by turns.
 */
#include "VRecycledArcDialog.h"

#include "VArchiviBrowserResource.h"
#include "VArchiviNames.h"
#include "VArchiviStartup.h"
#include "VClipboard.h"
#include "VColumnFit.h"
#include "VCutLabelTip.h"
#include "VDataSource.h"
#include "VPrompt.h"
#include "VdbConnectionString.h"
#include "VdbDatabase.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The list starts a drag of the selected rows with the mouse.
class RecycledTree : public QTreeWidget {
public:
    RecycledTree(VRecycledArcDialog *owner) : QTreeWidget(owner), m_owner(owner) {}

protected:
    // Takes the place of Qt's own drag, which would carry the item view's data; the dialog writes
    // an archive record instead. Qt calls this only because the constructor enables dragging.
    void startDrag(Qt::DropActions) override { m_owner->StartDrag(); }

private:
    VRecycledArcDialog *m_owner;
};

} // namespace

VRecycledArcDialog::VRecycledArcDialog(VdbDatabase *database, QWidget *parent) : VResizableDialog(parent), m_bin(database)
{
    setObjectName(QStringLiteral("VRecycledArcDialog"));
    SetPlacementName(QStringLiteral("Dedezov-VRecycledArc"));
    setWindowTitle(VArchiviBrowserString(15549).arg(database ? database->GetShowName() : QString()));
    m_tree = new RecycledTree(this);
    m_tree->setObjectName(QStringLiteral("list"));
    m_tree->setRootIsDecorated(false);
    m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tree->setDragEnabled(true);
    m_tree->setHeaderLabels({VArchiviBrowserString(15446), VArchiviBrowserString(15447), VArchiviBrowserString(15448), VArchiviBrowserString(15449)});
    // A cut name or path loses its middle, where the names of one kind
    // differ least; the tip has it whole.
    m_tree->setTextElideMode(Qt::ElideMiddle);
    VCutLabelTip::Install(m_tree);
    VColumnFit::Attach(m_tree);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree, &QWidget::customContextMenuRequested, this, &VRecycledArcDialog::OnContextMenu);
    m_empty = new QPushButton(VArchiviBrowserString(15445), this);
    m_empty->setObjectName(QStringLiteral("empty"));
    // Return never empties the bin, wherever the focus is: OK is the
    // window's default.
    m_empty->setAutoDefault(false);
    connect(m_empty, &QPushButton::clicked, this, &VRecycledArcDialog::OnEmpty);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &VRecycledArcDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_empty);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(buttons);
    // The rows have to be in the tree before its wanted width is measured below.
    RefreshList();
    // As wide as its titles and rows need, within the screen.
    const int margins = layout->contentsMargins().left() + layout->contentsMargins().right();
    const QScreen *shown = screen();
    const int widest = shown ? shown->availableGeometry().width() - 40 : 1000;
    // Rows wanting 700 with margins of 18 give a width of 718; a narrow list still gets 480, and
    // on a screen 1920 wide the limit is 1880.
    resize(qBound(480, VColumnFit::WantedWidth(*m_tree) + margins, widest), 320);
}

VRecycledArcDialog::~VRecycledArcDialog() = default;

void VRecycledArcDialog::RefreshList()
{
    m_tree->clear();
    m_bin.Fill();
    for (const VRecycledArcList::Row &row : m_bin.Rows()) {
        auto *item = new QTreeWidgetItem(m_tree, {row.name, row.typeText, VArchiviShownPath(row.path), row.dateText});
        item->setData(0, Qt::UserRole, qlonglong(row.id));
    }
    // Since this runs after each deletion too, the button goes dead as soon as the bin has nothing
    // left.
    m_empty->setEnabled(!m_bin.Rows().isEmpty() && !m_bin.IsReadOnly());
}

QList<long> VRecycledArcDialog::SelectedIds() const
{
    QList<long> ids;
    // Going through the rows from the top gives the ids in list order, whatever order they were
    // selected in.
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        if (m_tree->topLevelItem(i)->isSelected())
            ids << long(m_tree->topLevelItem(i)->data(0, Qt::UserRole).toLongLong());
    return ids;
}

void VRecycledArcDialog::OnContextMenu(const QPoint &pos)
{
    if (SelectedIds().isEmpty())
        return;
    QMenu menu(this);
    QAction *remove = menu.addAction(QStringLiteral("Elimina"));
    remove->setEnabled(!m_bin.IsReadOnly());
    // A dismissed menu returns null, which does not equal the action, so nothing is deleted.
    if (menu.exec(m_tree->viewport()->mapToGlobal(pos)) == remove)
        OnDelete();
}

void VRecycledArcDialog::OnDelete()
{
    const QList<long> ids = SelectedIds();
    // Repeats the menu's read-only test, so the rule does not hang on the menu alone.
    if (ids.isEmpty() || m_bin.IsReadOnly())
        return;
    QString text = QStringLiteral("Elimino gli elementi selezionati?");
    // The ids come from the selected rows, so a single id means that first() has an item to name.
    if (ids.size() == 1)
        text = QStringLiteral("Elimino l'elemento \"") + m_tree->selectedItems().first()->text(0) + QStringLiteral("\"?");
    // For good: Return answers Cancel.
    const unsigned type = VPrompt::MB_OKCANCEL | VPrompt::MB_ICONQUESTION | VPrompt::MB_DEFBUTTON2;
    if (VPrompt::Current().MessageBox(QStringLiteral("Conferma Eliminazione\n\n") + text, type) != VPrompt::IDOK)
        return;
    m_bin.DeleteForGood(ids);
    RefreshList();
}

void VRecycledArcDialog::OnEmpty()
{
    // For good: Return answers No.
    const unsigned type = VPrompt::MB_YESNO | VPrompt::MB_ICONEXCLAMATION | VPrompt::MB_DEFBUTTON2;
    // Anything but Yes, a closed prompt included, leaves the bin as it is.
    if (VPrompt::Current().MessageBox(VArchiviBrowserString(15444), type) != VPrompt::IDYES)
        return;
    m_bin.Empty();
    RefreshList();
}

void VRecycledArcDialog::StartDrag()
{
    const QList<long> ids = SelectedIds();
    if (ids.isEmpty())
        return;
    VDataSource source(0);
    m_bin.WriteDragRecord(source, ids);
    // Only a move is offered. After a result other than zero the dragged rows may have left the
    // bin, so the list is read again.
    if (source.DoDragDrop(VClipboard::DROPEFFECT_MOVE))
        RefreshList();
}

VRecycledArc::~VRecycledArc()
{
    // Deleting null does nothing, so a window that was never opened needs no test.
    delete m_dialog;
}

bool VRecycledArc::Show(QWidget *parent)
{
    // A second call takes the window away and returns false. It is deleted, not hidden, so the
    // next call builds a new one with freshly read rows.
    if (m_dialog) {
        delete m_dialog;
        m_dialog = nullptr;
        return false;
    }
    m_dialog = new VRecycledArcDialog(m_database, parent);
    m_dialog->show();
    return true;
}

void VRecycledArc::RefreshList()
{
    // Without a window there is nothing to renew: the dialog's constructor reads the rows when one
    // is opened.
    if (m_dialog)
        m_dialog->RefreshList();
}
