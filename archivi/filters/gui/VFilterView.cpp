/*
 * Shows a VFilterViewModel as a tree pane: it turns mouse, key, focus and drag events into calls
 * on the model and serves as the model's window for controls, menus and dialogs. A press on a
 * label only arms m_track; a move past the drag distance turns it into a drag, and the release
 * into a click. An in-place control is made by CreateInPlace, placed and shown by MoveInPlace and
 * ended by DestroyInPlace. Selection belongs to the model, and m_syncing keeps the view's current
 * index from echoing it back.
 */
#include "VFilterView.h"
#include "VAskDropEffect.h"
#include "VArchiviResource.h"
#include "VClipboard.h"
#include "VCmdRouter.h"
#include "VDataObject.h"
#include "VEditMode.h"
#include "VFilterComboBox.h"
#include "VFilterEdit.h"
#include "VFilterGuiServices.h"
#include "VFilterItem.h"
#include "VFilterMenus.h"
#include "VFilterShowHideFiltersDlg.h"
#include "VFilterViewDelegate.h"
#include "VFilterViewMenuWnd.h"
#include "VMenu.h"
#include "VPopupInfo.h"
#include "VTreeCommands.h"
#include <QApplication>
#include <QDragMoveEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolTip>

namespace {
const QString s_defaultTopImage = QStringLiteral(":/icons/filter.svg");

// Each allowed action adds its own bit, so copy and move together give both effects.
int effectsOf(Qt::DropActions actions)
{
    int effects = 0;
    if (actions & Qt::CopyAction)
        effects |= VClipboard::DROPEFFECT_COPY;
    if (actions & Qt::MoveAction)
        effects |= VClipboard::DROPEFFECT_MOVE;
    if (actions & Qt::LinkAction)
        effects |= VClipboard::DROPEFFECT_LINK;
    return effects;
}

// One action is picked from a set of effects, move before copy before link: copy with move gives
// MoveAction, and 0 gives IgnoreAction.
Qt::DropAction actionOf(int effect)
{
    if (effect & VClipboard::DROPEFFECT_MOVE)
        return Qt::MoveAction;
    if (effect & VClipboard::DROPEFFECT_COPY)
        return Qt::CopyAction;
    if (effect & VClipboard::DROPEFFECT_LINK)
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}
} // namespace

VFilterView::VFilterView(QWidget *parent)
    : QTreeView(parent)
    , m_model(new VFilterViewModel(this))
{
    setObjectName(QStringLiteral("filterView"));
    VFilterInstallGui();
    m_model->SetWindow(this);
    setModel(m_model);
    setItemDelegate(new VFilterViewDelegate(this));
    setHeaderHidden(true);
    // The pane keeps to its width: a label longer than the pane loses its
    // middle (the whole label goes in the tip) instead of scrolling sideways.
    header()->setSectionResizeMode(QHeaderView::Stretch);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The model holds the selection; the view follows with its current index alone.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
    setMouseTracking(true);
    // The pane decides itself where the focus goes on a click: a value
    // being edited keeps it until the pane has committed it.
    setFocusPolicy(Qt::TabFocus);
    setAcceptDrops(true);
    setAutoScroll(false);
    setExpandsOnDoubleClick(false);
    setFrameShape(QFrame::StyledPanel);
    connect(m_model, &VFilterItemHost::selectionSet, this, &VFilterView::OnSelectionSet);
    // Expansion runs both ways. The view emits expanded or collapsed only on a real change, so
    // repeating a state the node already has ends the exchange.
    connect(m_model, &VFilterItemHost::expansionSet, this, [this](VFilterNode node, bool expanded) {
        setExpanded(m_model->IndexOf(node), expanded);
    });
    connect(m_model, &VFilterItemHost::ensureVisibleRequested, this,
            [this](VFilterNode node) { scrollTo(m_model->IndexOf(node)); });
    connect(m_model, &VFilterItemHost::redrawSet, this, [this](bool on) {
        if (on)
            viewport()->update();
    });
    connect(this, &QTreeView::expanded, this,
            [this](const QModelIndex &index) { m_model->OnItemExpanded(VFilterItemHost::NodeOf(index), true); });
    connect(this, &QTreeView::collapsed, this,
            [this](const QModelIndex &index) { m_model->OnItemExpanded(VFilterItemHost::NodeOf(index), false); });
}

VFilterView::~VFilterView()
{
    // The control goes with the pane; the items forget it.
    m_model->CreateControl(0, 0);
    // The model must not call into the window once this destructor is done.
    m_model->SetWindow(nullptr);
}

// --- layout and painting data ---

VFilterView::Layout VFilterView::LayoutOf(VFilterNode node) const
{
    Layout layout;
    const QModelIndex index = m_model->IndexOf(node);
    QRect row = visualRect(index);
    // A node inside a collapsed parent has no row; the empty layout tells callers so.
    if (!row.isValid())
        return layout;
    row.setRight(qMax(row.right(), viewport()->width() - 1));
    layout.row = row;
    // Cells are laid from the left and skipped when absent: with row.left() 20, a node with both
    // button and icon has its label at 20 + 2 * CellWidth, one with neither at 20.
    int x = row.left();
    if (m_model->GetItemButtonType(node) != VFilterItemHost::ButtonNone) {
        layout.button = QRect(x, row.top(), CellWidth, row.height());
        x += CellWidth;
    }
    if (!NodeIcon(node).isNull()) {
        layout.image = QRect(x, row.top(), CellWidth, row.height());
        x += CellWidth;
    }
    layout.labelLeft = x;
    return layout;
}

VFilterNode VFilterView::NodeAt(const QPoint &viewportPoint) const
{
    return VFilterItemHost::NodeOf(indexAt(viewportPoint));
}

QIcon VFilterView::NodeIcon(VFilterNode node) const
{
    QString path;
    const int image = m_model->GetItemImage(node);
    if (image >= 0) {
        const VFilterItem *item = m_model->GetFilterItem(node);
        // An item's own image list goes before the model's. An index past the end gives an empty
        // path, as value does not fail, and the default image then stands in for filter items.
        const QStringList &images = item && item->GetImageList() ? *item->GetImageList() : m_model->GetImageList();
        path = images.value(image);
    }
    if (path.isEmpty() && m_model->IsFilterItem(node))
        path = s_defaultTopImage;
    if (path.isEmpty())
        return {};
    // One QIcon is made per path and kept for later calls.
    auto found = m_icons.find(path);
    if (found == m_icons.end())
        found = m_icons.insert(path, QIcon(path));
    return found.value();
}

QString VFilterView::NodeLabel(VFilterNode node) const
{
    QString label = m_model->GetItemText(node);
    const VFilterNodeData *d = m_model->GetNodeData(node);
    // While a node is edited in place, the control shows the value, so the label leaves it out:
    // "Name: abc" becomes "Name".
    if (d && d->editType != VFilterItemHost::EditPlain && node != m_model->GetInPlaceNode())
        label += QStringLiteral(": ") + d->valueText;
    return label;
}

QString VFilterView::ShownLabel(VFilterNode node) const
{
    // The cast is unchecked and relies on the delegate set in the constructor still being in
    // place.
    return static_cast<const VFilterViewDelegate *>(itemDelegate())->ShownLabel(node);
}

// --- the window of the pane's logic ---

bool VFilterView::IsInside(const QWidget *widget) const
{
    return widget && (widget == this || isAncestorOf(widget));
}

bool VFilterView::HasFocus() const
{
    return IsInside(QApplication::focusWidget());
}

void VFilterView::SetFocus()
{
    setFocus(Qt::OtherFocusReason);
}

// Makes the control but neither places nor shows it; MoveInPlace does that. Types other than the
// two combo ones get a plain edit field.
VFilterInPlace *VFilterView::CreateInPlace(VFilterNode, int editType, const QStringList &choices)
{
    if (editType == VFilterItemHost::EditCombo || editType == VFilterItemHost::EditComboList) {
        auto *combo = new VFilterComboBox(editType == VFilterItemHost::EditCombo, viewport());
        combo->addItems(choices);
        combo->setFont(font());
        connect(combo, &VFilterComboBox::apply, m_model, &VFilterViewModel::OnEventApply);
        connect(combo, &VFilterComboBox::choiceChanged, m_model, &VFilterViewModel::OnChildEditChange);
        connect(combo, &VFilterComboBox::focusLost, this, &VFilterView::OnControlFocusLost);
        m_inPlaceWidget = combo;
        return combo;
    }
    auto *edit = new VFilterEdit(viewport());
    edit->setFont(font());
    connect(edit, &VFilterEdit::apply, m_model, &VFilterViewModel::OnEventApply);
    connect(edit, &VFilterEdit::focusLost, this, &VFilterView::OnControlFocusLost);
    m_inPlaceWidget = edit;
    return edit;
}

void VFilterView::DestroyInPlace(VFilterInPlace *control)
{
    QWidget *widget = dynamic_cast<QWidget *>(control);
    if (!widget)
        return;
    // Cut off first, so that the focus changes below are not reported to the model as the user
    // leaving the control.
    widget->disconnect(this);
    widget->disconnect(m_model);
    if (IsInside(QApplication::focusWidget()) && widget->hasFocus()) {
        // The guard keeps focusInEvent from telling the model that the pane was entered.
        m_focusGuard = true;
        setFocus(Qt::OtherFocusReason);
        m_focusGuard = false;
    }
    widget->hide();
    // Later: the control may be closed from inside its own key handling.
    widget->deleteLater();
    // The deletion comes later, so the pointer is cleared now, unless it already names another
    // control.
    if (m_inPlaceWidget == widget)
        m_inPlaceWidget.clear();
}

void VFilterView::MoveInPlace(bool ensureVisible, bool)
{
    QWidget *control = m_inPlaceWidget;
    const VFilterNode node = m_model->GetInPlaceNode();
    if (!control || !node)
        return;
    const QModelIndex index = m_model->IndexOf(node);
    if (ensureVisible)
        scrollTo(index);
    const Layout layout = LayoutOf(node);
    // The node is collapsed away or scrolled out: the control is hidden but kept, and a later call
    // can show it again.
    if (!layout.row.isValid() || !viewport()->rect().intersects(layout.row)) {
        // Read before hide, which takes the focus away.
        const bool hadFocus = control->hasFocus();
        control->hide();
        if (hadFocus) {
            m_focusGuard = true;
            setFocus(Qt::OtherFocusReason);
            m_focusGuard = false;
        }
        return;
    }
    int left = layout.labelLeft;
    // The control starts after the caption and its colon, not over them.
    if (m_model->GetItemEditType(node) != VFilterItemHost::EditPlain)
        left += LabelIndent + fontMetrics().horizontalAdvance(m_model->GetItemText(node) + QLatin1Char(':')) + 4;
    // Fills the rest of the row but keeps at least 40 pixels: at left 180 in a viewport 200 wide,
    // it is 40 wide and not 20.
    const QRect box(left, layout.row.top(), qMax(40, viewport()->width() - left), layout.row.height());
    const bool wasVisible = control->isVisible();
    control->setGeometry(box);
    if (!wasVisible)
        control->show();
    control->raise();
    // Even after show, the control is not visible while the pane itself is hidden, and then it
    // gets no focus.
    if (control->isVisible() && !control->hasFocus())
        control->setFocus(Qt::OtherFocusReason);
}

bool VFilterView::FocusInPlace()
{
    if (!m_inPlaceWidget || !m_inPlaceWidget->isVisible())
        return false;
    m_inPlaceWidget->setFocus(Qt::OtherFocusReason);
    return true;
}

void VFilterView::FocusControlOrPane()
{
    if (!FocusInPlace())
        setFocus(Qt::MouseFocusReason);
}

void VFilterView::BeginEditMode()
{
    if (m_inPlaceWidget)
        EDITBegin(m_inPlaceWidget, this);
}

void VFilterView::EndEditMode()
{
    EDITEnd();
}

bool VFilterView::InPlaceCmdMsg(int id, VCmdUI *update)
{
    // With no control open both casts give null and the command is reported as not handled.
    if (auto *edit = qobject_cast<VFilterEdit *>(m_inPlaceWidget))
        return edit->EditCommand(id, update);
    if (auto *combo = qobject_cast<VFilterComboBox *>(m_inPlaceWidget))
        return combo->EditCommand(id, update);
    return false;
}

void VFilterView::EditError()
{
    EDITError();
}

void VFilterView::SendToParentFrame(int command)
{
    if (QWidget *parent = parentWidget())
        VCmdRouter::Execute(parent, command);
}

void VFilterView::ShowPopupInfo(int stringId)
{
    VPopupInfo::Show(VArchiviLoadString(stringId), window());
}

bool VFilterView::RunShowHideDialog(QList<VFilterStatusInfo> &records)
{
    VFilterShowHideFiltersDlg dialog(this);
    dialog.SetRecords(records);
    // On cancel the caller's records stay as they were.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    records = dialog.GetRecords();
    return true;
}

unsigned VFilterView::TrackMenu(const VMenuResource &menu, QPoint point, VFilterNode node)
{
    // The route is local, so it serves only while the menu runs.
    VFilterViewMenuWnd route(m_model, node, this);
    return unsigned(VMenu(menu).WaitTrackMenu(point, &route));
}

void VFilterView::BeginWait()
{
    // Qt stacks override cursors, so each BeginWait needs its EndWait.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void VFilterView::EndWait()
{
    QApplication::restoreOverrideCursor();
}

int VFilterView::AskDropEffect(int effects)
{
    return VAskDropEffect(effects);
}

void VFilterView::SetDropHighlight(VFilterNode node)
{
    if (m_dropNode == node)
        return;
    m_dropNode = node;
    viewport()->update();
}

bool VFilterView::OnCmdMsg(int id, VCmdUI *update)
{
    return m_model->OnCmdMsg(id, update);
}

// --- input ---

bool VFilterView::viewportEvent(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QTreeView::viewportEvent(event);
    // The whole label of a node whose label is painted cut short.
    const auto *help = static_cast<QHelpEvent *>(event);
    const VFilterNode node = NodeAt(help->pos());
    const QString whole = node ? NodeLabel(node) : QString();
    if (whole.isEmpty() || ShownLabel(node) == whole)
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), whole, viewport(), LayoutOf(node).row);
    return true;
}

bool VFilterView::event(QEvent *event)
{
    if (event->type() == VEditMode::ValidateEvent::EventType()) {
        // The model learns whether the next focus lies within the pane.
        m_model->Validate(IsInside(EDITNextFocus()));
        return true;
    }
    return QTreeView::event(event);
}

void VFilterView::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    const QModelIndex index = indexAt(point);
    const VFilterNode node = VFilterItemHost::NodeOf(index);
    // A press left of the row's own area does not select. Within one indentation it toggles a node
    // that has children: with left 40 and indentation 20, x from 20 to 39 toggles and a smaller x
    // does nothing.
    if (node && point.x() < visualRect(index).left()) {
        // The expand button.
        if (m_model->hasChildren(index) && point.x() >= visualRect(index).left() - indentation())
            setExpanded(index, !isExpanded(index));
        return;
    }
    if (event->button() == Qt::LeftButton)
        LeftButtonDown(node, point);
    else if (event->button() == Qt::RightButton)
        RightButtonDown(node, point);
}

// A disabled node swallows the press. The button acts at once; the label and the command glyph
// only arm m_track and wait for the release.
void VFilterView::LeftButtonDown(VFilterNode node, const QPoint &point)
{
    m_track = Track();
    if (node) {
        const VFilterNodeData *d = m_model->GetNodeData(node);
        if (d && !d->enable)
            return;
        const Layout layout = LayoutOf(node);
        if (!layout.button.isEmpty() && point.x() >= layout.button.left() && point.x() <= layout.button.right()) {
            m_model->ClickButton(node);
            return;
        }
        if (d && d->command && point.x() >= viewport()->width() - GlyphWidth) {
            m_track = {node, true, point, true, true};
            return;
        }
        const int from = layout.button.isEmpty() ? layout.row.left() : layout.button.right() + 1;
        if (point.x() >= from) {
            m_track = {node, true, point, true, false};
            return;
        }
    }
    FocusControlOrPane();
}

void VFilterView::RightButtonDown(VFilterNode node, const QPoint &point)
{
    m_track = Track();
    if (!node) {
        ShowContextMenu(viewport()->mapToGlobal(point));
        setFocus(Qt::MouseFocusReason);
        return;
    }
    const VFilterNodeData *d = m_model->GetNodeData(node);
    if (d && !d->enable)
        return;
    const Layout layout = LayoutOf(node);
    const int from = layout.button.isEmpty() ? layout.row.left() : layout.button.right() + 1;
    if (point.x() < from) {
        setFocus(Qt::MouseFocusReason);
        return;
    }
    // The right button selects on the press, and tracking starts only if SelectItem returns true.
    if (m_model->SelectItem(node))
        m_track = {node, false, point, true, false};
}

void VFilterView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    m_model->SetHotNode(NodeAt(point));
    if (!m_track.active || m_track.commandBand)
        return;
    const QPoint moved = point - m_track.press;
    // Only more than the drag distance counts: at a distance of 10, a move by 10 stays a click and
    // 11 on either axis drags.
    if (qAbs(moved.x()) > QApplication::startDragDistance() || qAbs(moved.y()) > QApplication::startDragDistance()) {
        const Track track = m_track;
        // Cleared before the drag, so that the button's release does not also count as a click.
        m_track = Track();
        setFocus(Qt::MouseFocusReason);
        m_model->BeginDrag(track.node, track.left);
    }
}

void VFilterView::mouseReleaseEvent(QMouseEvent *event)
{
    const Track track = m_track;
    // Cleared first, so one press gives at most one action; releasing the other button cancels it.
    m_track = Track();
    if (!track.active || (event->button() == Qt::LeftButton) != track.left)
        return;
    const QPoint point = event->position().toPoint();
    if (track.commandBand) {
        const Layout layout = LayoutOf(track.node);
        // The release must be in the glyph band of the same row. QRect's bottom is its last pixel,
        // so with top 40 and height 20 the y range is 40 to 59.
        if (point.x() >= viewport()->width() - GlyphWidth && point.y() >= layout.row.top() &&
            point.y() < layout.row.bottom() + 1)
            m_model->DoCommandAction(track.node,
                                     viewport()->mapToGlobal(QPoint(viewport()->width(), layout.row.top())));
        return;
    }
    m_model->ClickNode(track.node, track.left, viewport()->mapToGlobal(track.press));
}

void VFilterView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A second press, as the tree of the system sees it.
    mousePressEvent(event);
}

void VFilterView::keyPressEvent(QKeyEvent *event)
{
    // Space goes on to the tree when the model does not take it, while Right enters an open
    // control.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        if (m_model->PressSpace())
            return;
    } else if (event->key() == Qt::Key_Right && FocusInPlace()) {
        return;
    }
    QTreeView::keyPressEvent(event);
}

void VFilterView::focusInEvent(QFocusEvent *event)
{
    QTreeView::focusInEvent(event);
    // Coming back from a popup or another window is no new entry into the pane, nor is a focus set
    // under m_focusGuard.
    if (!m_focusGuard && event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        m_model->OnSetFocus();
}

void VFilterView::focusOutEvent(QFocusEvent *event)
{
    QTreeView::focusOutEvent(event);
    // A popup or another window keeps the control as it is.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    // Tells whether the focus went to a child such as the open control.
    m_model->OnKillFocus(IsInside(QApplication::focusWidget()));
}

void VFilterView::OnControlFocusLost(QWidget *next)
{
    // A deactivated application or an open popup, such as a menu, leaves the editing going on.
    if (!QApplication::activeWindow() || QApplication::activePopupWidget())
        return;
    // A null next in an active window is not reported; once the window is inactive it counts as
    // leaving the pane.
    if (next || !isActiveWindow())
        m_model->OnKillFocus(IsInside(next));
}

void VFilterView::leaveEvent(QEvent *event)
{
    QTreeView::leaveEvent(event);
    m_model->SetHotNode(0);
}

void VFilterView::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    viewport()->update();
    MoveInPlace(false, true);
}

void VFilterView::scrollContentsBy(int dx, int dy)
{
    QTreeView::scrollContentsBy(dx, dy);
    // The row is not scrolled into view: that would pull back a node the user is scrolling away.
    MoveInPlace(false, true);
}

void VFilterView::contextMenuEvent(QContextMenuEvent *event)
{
    // The mouse's right button is handled on its press; the keyboard's menu
    // key runs the selected node's command, else the pane's menu.
    if (event->reason() != QContextMenuEvent::Keyboard)
        return;
    const VFilterNode node = m_model->GetSelectedItem();
    if (node && m_model->GetItemCommand(node)) {
        const Layout layout = LayoutOf(node);
        m_model->DoCommandAction(node, viewport()->mapToGlobal(layout.row.bottomLeft()));
    } else {
        ShowContextMenu(event->globalPos());
    }
}

void VFilterView::ShowContextMenu(const QPoint &globalPoint)
{
    VFilterRegisterMenus();
    VMenu menu;
    if (menu.LoadMenu(&VArchiviResource(), VFilterViewModel::ContextMenuId))
        menu.TrackMenu(0, this, globalPoint);
}

void VFilterView::dragEnterEvent(QDragEnterEvent *event)
{
    // Accepted whatever is dragged, since Qt sends no moves after a refused enter; dragMoveEvent
    // judges each position.
    event->acceptProposedAction();
}

void VFilterView::dragMoveEvent(QDragMoveEvent *event)
{
    const QPoint point = event->position().toPoint();
    const VFilterNode node = VFilterItemHost::NodeOf(VTreeScroll(this, point));
    VDataObject data;
    // The event owns the mime data, so the wrapper must not outlive this call.
    data.Attach(event->mimeData());
    const int effect = m_model->DragOver(node, data);
    if (effect) {
        event->setDropAction(actionOf(effect));
        event->accept();
    } else {
        event->ignore();
    }
}

void VFilterView::dragLeaveEvent(QDragLeaveEvent *event)
{
    m_model->DragLeave();
    event->accept();
}

void VFilterView::dropEvent(QDropEvent *event)
{
    const VFilterNode node = NodeAt(event->position().toPoint());
    VDataObject data;
    data.Attach(event->mimeData());
    // The model gets both the proposed action and all the source allows, and its answer goes back
    // to the source.
    const int effect = m_model->Drop(node, data, effectsOf(event->proposedAction()), effectsOf(event->possibleActions()));
    // An answer of 0 after a move in place tells the source to delete nothing.
    event->setDropAction(actionOf(effect));
    event->accept();
}

void VFilterView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTreeView::currentChanged(current, previous);
    // With m_syncing set, the change came from the model itself and needs no report.
    if (!m_syncing)
        m_model->SelectItem(VFilterItemHost::NodeOf(current));
}

void VFilterView::OnSelectionSet(VFilterNode node)
{
    // setCurrentIndex calls currentChanged before it returns, so the flag covers just that call.
    m_syncing = true;
    const QModelIndex index = m_model->IndexOf(node);
    if (currentIndex() != index)
        setCurrentIndex(index);
    m_syncing = false;
    // The tree selects nothing itself, so the repaint for the new node is asked for here.
    viewport()->update();
}
