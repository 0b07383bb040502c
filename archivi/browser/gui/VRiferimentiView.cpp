/*
 * Shows an owner's reference lines as a tree and turns menu picks, double clicks and drops into
 * calls on m_logic, which holds the data. Items carry just the id of their line, so after a
 * command or a drop Refresh discards them and builds them anew from the logic. Expansion goes the
 * other way: opening or closing an item is written back to the logic, and a rebuild reads it from
 * there. The deriving class fills in the logic through OnSetArchive, which EnsureCreated runs
 * ahead of the first title, show or lock.
 */
#include "VRiferimentiView.h"

#include "VCmdUI.h"
#include "VCutLabelTip.h"
#include "VDataObject.h"
#include "VText.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>

namespace {

// Role under which an item keeps its line's id; 0 stands for no line, and for the top level in
// AddLines.
constexpr int kIdRole = Qt::UserRole;

QColor levelColour(int image)
{
    static const QColor colours[] = {QColor(0x1f, 0x5f, 0xa8), QColor(0x2e, 0x8b, 0x57), QColor(0xc0, 0x7a, 0x12), QColor(0x8e, 0x44, 0xad),
                                     QColor(0x16, 0x8c, 0x8c), QColor(0x7f, 0x8c, 0x8d), QColor(0xa0, 0x52, 0x2d), QColor(0x55, 0x55, 0x99),
                                     QColor(0x99, 0x55, 0x55), QColor(0x44, 0x44, 0x44)};
    // Clamped to the ten colours: image 1 takes the first, 10 and anything above it the last.
    return colours[qBound(1, image, 10) - 1];
}

// A maintenance level's picture: a coloured disc with the level's number.
QIcon levelIcon(int image)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(levelColour(image));
    p.setPen(Qt::NoPen);
    p.drawEllipse(1, 1, 14, 14);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    // Image 10 is written as 9, so it shares its digit with image 9 and only the colour tells them
    // apart.
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::number(image == 10 ? 9 : image));
    return QIcon(pixmap);
}

} // namespace

VRiferimentiView::VRiferimentiView(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    // A missing item's line ends with its code, which a narrow pane cuts.
    VCutLabelTip::Install(this);
    // Keeps the logic's expansion state in step with the user, then reads the line's image again
    // for the picture.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) {
        m_logic.SetExpanded(item->data(0, kIdRole).toLongLong(), true);
        UpdateIcon(item);
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *item) {
        m_logic.SetExpanded(item->data(0, kIdRole).toLongLong(), false);
        UpdateIcon(item);
    });
}

VRiferimentiView::~VRiferimentiView() = default;

// The set-up runs late because OnSetArchive is virtual: called from the constructor it would reach
// this class's empty version, not the deriving one.
void VRiferimentiView::EnsureCreated()
{
    if (m_bCreated)
        return;
    // Set before the call below, so that an OnSetArchive which itself calls Show or SetTitle does
    // not start the set-up again.
    m_bCreated = true;
    OnSetArchive();
    // Registers the six maintenance formats with the first view.
    for (int n = 0; n <= 5; ++n)
        VRiferimenti::ManutenzioneFormat(n);
}

void VRiferimentiView::SetTitle(const QString &text, QDockWidget *pane)
{
    EnsureCreated();
    if (pane)
        pane->setWindowTitle(m_logic.TypeTitle() + QStringLiteral(" - ") + VLimitString(text));
}

void VRiferimentiView::Show(long key)
{
    EnsureCreated();
    m_logic.Show(key);
    Refresh();
}

void VRiferimentiView::LockLoad(bool lock)
{
    EnsureCreated();
    m_logic.LockLoad(lock);
    Refresh();
}

long VRiferimentiView::SelectedId() const
{
    const QList<QTreeWidgetItem *> items = selectedItems();
    return items.isEmpty() ? 0 : items.first()->data(0, kIdRole).toLongLong();
}

QIcon VRiferimentiView::LineIcon(int type, int image)
{
    QStyle *s = QApplication::style();
    if (image <= 0)
        return s->standardIcon(QStyle::SP_MessageBoxWarning);
    if (type == VRiferimenti::typeManutenzione)
        return levelIcon(image);
    // For the other types the pictures repeat in threes: images 1, 2 and 3 give closed folder,
    // open folder and file, and 4 is a closed folder again.
    switch ((image - 1) % 3) {
    case 0:
        return s->standardIcon(QStyle::SP_DirClosedIcon);
    case 1:
        return s->standardIcon(QStyle::SP_DirOpenIcon);
    default:
        return s->standardIcon(QStyle::SP_FileIcon);
    }
}

void VRiferimentiView::UpdateIcon(QTreeWidgetItem *item)
{
    if (const VRiferimenti::Line *line = m_logic.GetLine(item->data(0, kIdRole).toLongLong()))
        item->setIcon(0, LineIcon(m_logic.m_nType, line->image));
}

// Adds the lines under parentId depth first. Each item belongs to its parent item or to the tree,
// so clear() frees them.
void VRiferimentiView::AddLines(QTreeWidgetItem *parent, long parentId)
{
    for (long id : m_logic.Children(parentId)) {
        const VRiferimenti::Line *line = m_logic.GetLine(id);
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
        item->setText(0, line->text);
        item->setData(0, kIdRole, qlonglong(id));
        item->setIcon(0, LineIcon(m_logic.m_nType, line->image));
        AddLines(item, id);
        item->setExpanded(line->expanded);
    }
}

// Searches nested items too. Gives null for 0 and for an id that is no longer shown, which callers
// must expect.
QTreeWidgetItem *VRiferimentiView::ItemOf(long id) const
{
    if (id == 0)
        return nullptr;
    for (QTreeWidgetItemIterator it(const_cast<VRiferimentiView *>(this)); *it; ++it)
        if ((*it)->data(0, kIdRole).toLongLong() == id)
            return *it;
    return nullptr;
}

// Ids outlive a rebuild but item pointers do not, so the selection is taken as an id before
// clear() and looked up again afterwards.
void VRiferimentiView::Refresh(long current)
{
    if (current == 0)
        current = SelectedId();
    // clear() deletes the items, so a kept pointer would dangle.
    m_dropHighlight = nullptr;
    {
        // Without the block, setExpanded would fire the constructor's handlers and write into the
        // logic while AddLines is still reading its lines.
        const QSignalBlocker block(this);
        clear();
        AddLines(nullptr, 0);
    }
    if (QTreeWidgetItem *item = ItemOf(current)) {
        setCurrentItem(item);
        scrollToItem(item);
    }
}

// Each entry gets its state from the logic by passing a VCmdUI; RunCommand passes null instead to
// carry the command out. The state is fixed when the menu is made, whereas the command acts on the
// line selected when it is triggered.
QMenu *VRiferimentiView::CreateContextMenu()
{
    const long selected = SelectedId();
    auto *menu = new QMenu(this);
    auto add = [this, selected](QMenu *m, int id, const QString &text) {
        VCmdUI ui(id);
        m_logic.OnCmdMsg(id, selected, &ui);
        QAction *a = m->addAction(text);
        a->setData(id);
        a->setEnabled(ui.IsEnabled());
        connect(a, &QAction::triggered, this, [this, id] { RunCommand(id); });
    };
    add(menu, VRiferimenti::cmdDelete, QStringLiteral("Elimina"));
    QMenu *move = menu->addMenu(QStringLiteral("Sposta"));
    add(move, VRiferimenti::cmdLeft, QStringLiteral("Diminuisci livello"));
    add(move, VRiferimenti::cmdRight, QStringLiteral("Aumenta livello"));
    add(move, VRiferimenti::cmdUp, QStringLiteral("Sposta sopra"));
    add(move, VRiferimenti::cmdDown, QStringLiteral("Sposta sotto"));
    menu->addSeparator();
    add(menu, VRiferimenti::cmdCopy, QStringLiteral("&Copia"));
    add(menu, VRiferimenti::cmdPaste, QStringLiteral("&Incolla"));
    // Expansion into sub-items needs nesting.
    if (m_logic.m_nTreeMode) {
        menu->addSeparator();
        add(menu, VRiferimenti::cmdExpand, QStringLiteral("Modifica ..."));
    }
    return menu;
}

void VRiferimentiView::RunCommand(int id)
{
    const long selected = SelectedId();
    m_logic.OnCmdMsg(id, selected, nullptr);
    // A 0 here means the logic names no line to go to, and the earlier selection is kept.
    const long current = m_logic.GetCurrentAfterCommand();
    Refresh(current ? current : selected);
}

void VRiferimentiView::contextMenuEvent(QContextMenuEvent *event)
{
    // The line under the cursor becomes the selected one; none clears it.
    QTreeWidgetItem *item = itemAt(event->pos());
    if (item)
        setCurrentItem(item);
    else
        clearSelection();
    QMenu *menu = CreateContextMenu();
    // The view is the menu's parent, so without this each right click would leave a menu alive
    // until the view is destroyed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->exec(event->globalPos());
}

// On an item the base handler is not called, so a double click opens the reference without also
// folding or unfolding the branch.
void VRiferimentiView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeWidgetItem *item = itemAt(event->position().toPoint());
    if (!item) {
        QTreeWidget::mouseDoubleClickEvent(event);
        return;
    }
    setCurrentItem(item);
    const long id = item->data(0, kIdRole).toLongLong();
    if (!m_logic.OpenItem(id)) {
        // A failed look-up marks the line as missing.
        item->setText(0, m_logic.GetLine(id) ? m_logic.GetLine(id)->text : item->text(0));
        UpdateIcon(item);
    }
}

bool VRiferimentiView::AcceptDrag(QDropEvent *event)
{
    VDataObject data;
    data.Attach(event->mimeData());
    QTreeWidgetItem *item = itemAt(event->position().toPoint());
    if (m_dropHighlight && m_dropHighlight != item)
        m_dropHighlight->setBackground(0, QBrush());
    m_dropHighlight = nullptr;
    const long target = item ? item->data(0, kIdRole).toLongLong() : 0;
    // Empty space also reaches CanDrop, as target 0 with the last argument false; the logic
    // decides whether that will do.
    const bool accept = m_logic.CanDrop(data, target, item != nullptr);
    if (accept && item && m_logic.m_nType == VRiferimenti::typeManutenzione) {
        item->setBackground(0, palette().highlight().color().lighter(160));
        m_dropHighlight = item;
    }
    if (accept) {
        // Copy is set whatever the source proposes, so that it has no cause to remove its own
        // items.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
    return accept;
}

// The base handler is left out here and in the move and drop handlers, since QAbstractItemView
// would judge the data by the model's own formats.
void VRiferimentiView::dragEnterEvent(QDragEnterEvent *event)
{
    AcceptDrag(event);
}

void VRiferimentiView::dragMoveEvent(QDragMoveEvent *event)
{
    AcceptDrag(event);
}

void VRiferimentiView::dragLeaveEvent(QDragLeaveEvent *event)
{
    if (m_dropHighlight)
        m_dropHighlight->setBackground(0, QBrush());
    m_dropHighlight = nullptr;
    event->accept();
}

void VRiferimentiView::dropEvent(QDropEvent *event)
{
    // Tested once more at the drop point. This may set the highlight again, so it is taken off
    // afterwards.
    if (!AcceptDrag(event))
        return;
    if (m_dropHighlight)
        m_dropHighlight->setBackground(0, QBrush());
    m_dropHighlight = nullptr;
    VDataObject data;
    data.Attach(event->mimeData());
    QTreeWidgetItem *item = itemAt(event->position().toPoint());
    const long target = item ? item->data(0, kIdRole).toLongLong() : 0;
    const int format = m_logic.AvailableFormat(data);
    if (m_logic.CopyData(data, target, format) == 1) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
    // Runs after a failed copy too; a 0 from the logic keeps the present selection.
    Refresh(m_logic.GetCurrentAfterCommand());
}
