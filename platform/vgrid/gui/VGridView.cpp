/*
 * Shows the core's grid in a QTreeView and turns mouse, keys, menus, clipboard and drags into
 * calls to the core. Focus and widths travel both ways, so two flags break the loops: m_syncing
 * marks focus changes already being settled, m_fitting marks header sizes set by the code. The
 * open editor is kept in m_editor from the delegate's signal until it closes, which waits for the
 * core to accept the value unless the edit is reverted. Each model reset rebuilds delegates and
 * widths.
 */
#include "VGridView.h"
#include <algorithm>
#include "VGridBoolDelegate.h"
#include "VGridListDelegate.h"
#include "VGridModel.h"
#include "VGridRtfDelegate.h"
#include "VGridSelectionModel_p.h"

#include "VColumnFit.h"
#include "VGridCore.h"
#include "VGridDataObject.h"

#include "VClipboard.h"
#include "VDataTransfer.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QHelpEvent>
#include <QStyleOptionHeader>
#include <QToolTip>

namespace {

// The titles of a grid: a title wider than its column loses its middle
// instead of its end, and tells itself whole in its tip when the column has
// no tip of its own.
class ElidingHeader : public QHeaderView {
public:
    explicit ElidingHeader(QWidget *parent)
        : QHeaderView(Qt::Horizontal, parent)
    {
        // As a tree view's own titles.
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setTextElideMode(Qt::ElideMiddle);
    }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logical) const override
    {
        // Titles that fit are left to the base class. The tip below uses the same size hint to
        // tell whether a title is cut.
        if (!rect.isValid() || rect.width() >= sectionSizeHint(logical)) {
            QHeaderView::paintSection(painter, rect, logical);
            return;
        }
        QStyleOptionHeaderV2 option;
        initStyleOption(&option);
        // The first call fills in what holds for the whole header, this one the section's own text
        // and position. Both are needed before the style is asked for the label's place.
        initStyleOptionForIndex(&option, logical);
        option.rect = rect;
        // The label is smaller than the section by the style's margins, so the text is cut to the
        // label's width, not to that of rect.
        const QRect label = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
        option.text = option.fontMetrics.elidedText(option.text, Qt::ElideMiddle, label.width());
        // The text is cut already; the style must not cut it again.
        option.textElideMode = Qt::ElideNone;
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
    }

    bool viewportEvent(QEvent *event) override
    {
        if (event->type() == QEvent::ToolTip) {
            const auto *help = static_cast<QHelpEvent *>(event);
            const int logical = logicalIndexAt(help->pos());
            if (logical >= 0 && sectionSize(logical) < sectionSizeHint(logical)
                && model()->headerData(logical, orientation(), Qt::ToolTipRole).toString().isEmpty()) {
                QToolTip::showText(help->globalPos(), model()->headerData(logical, orientation()).toString(), viewport());
                return true;
            }
        }
        return QHeaderView::viewportEvent(event);
    }
};

} // namespace

VGridView::VGridView(VGridCore *core, QWidget *parent)
    : QTreeView(parent)
    , m_core(core)
    , m_model(new VGridModel(core, this))
{
    setModel(m_model);
    auto *old = selectionModel();
    setSelectionModel(new VGridSelectionModel_p(this));
    // setSelectionModel does not delete the model it replaces, so that is done here, after the new
    // one is in place.
    delete old;
    // Must come before the header settings and connections below, which would otherwise go to the
    // header being replaced.
    setHeader(new ElidingHeader(this));
    // To Qt the rows are a flat list. Indentation and expand buttons are painted by the delegate,
    // so Qt's own branches are turned off.
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(true);
    header()->setContextMenuPolicy(Qt::CustomContextMenu);
    // A click beyond the last title gives column -1, for which CreateHeadMenu disables the filter
    // command.
    connect(header(), &QHeaderView::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu *menu = CreateHeadMenu(header()->logicalIndexAt(pos), this);
        menu->exec(header()->mapToGlobal(pos));
        delete menu;
    });
    connect(header(), &QHeaderView::sectionResized, this, [this](int col, int, int width) {
        // Sizes the view gives to self-sizing columns are not the user's.
        if (!m_fitting && !(m_core->ColGet(col).flags & VGridColumn::flagAutoSize))
            m_core->ColSetWidth(col, width);
    });
    // Lets the core ask for the open editor's value through GridCommitEdit; a false answer says
    // the value was refused.
    m_model->SetCommitEdit([this] { return CommitEditor(); });
    connect(m_model, &VGridModel::focusMoved, this, &VGridView::OnFocusMoved);
    connect(m_model, &VGridModel::selectionCleared, this, [this] {
        // The flag lets the clearing through even when the selection model is holding back
        // selections after a refused move.
        m_syncing = true;
        clearSelection();
        m_syncing = false;
    });
    // Calls the base's closeEditor directly: the typed value is dropped and no commit is tried.
    connect(m_model, &VGridModel::editUndone, this, [this] {
        if (m_editor)
            QTreeView::closeEditor(m_editor, QAbstractItemDelegate::RevertModelCache);
    });
    connect(m_model, &VGridModel::editBegun, this, [this] { edit(currentIndex()); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // Delegates come first, because fitting the columns asks them for the size of their cells.
        SetupDelegates();
        ApplyColumns();
    });
    // Columns that fit their cells follow the cells.
    const auto refit = [this] {
        // One stretch column is enough to refit them all. Without one, changes to cells leave the
        // widths alone.
        for (int c = 0; c < m_core->ColGetCount(); ++c) {
            if (m_core->ColGet(c).flags & VGridColumn::flagStretch) {
                FitColumns();
                return;
            }
        }
    };
    connect(m_model, &QAbstractItemModel::dataChanged, this, refit);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, refit);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, refit);
    // Connected to the selection model installed above; it has to be connected again if that model
    // is ever replaced.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { SyncSelection(); });
    SetupDelegates();
    ApplyColumns();
    // A focus the engine had before the window shows.
    if (m_core->GetFocusRow() != VGridCore::rowNone)
        OnFocusMoved(m_core->GetFocusRow(), m_core->GetFocusCol());
}

VGridView::~VGridView() = default;

void VGridView::SetupDelegates()
{
    for (int c = 0; c < m_core->ColGetCount(); ++c) {
        QAbstractItemDelegate *old = itemDelegateForColumn(c);
        VGridDelegate *d = nullptr;
        switch (m_core->ColGet(c).kind) {
        case VGridColumn::kindBool:
            d = new VGridBoolDelegate(m_core, this);
            break;
        case VGridColumn::kindList:
        case VGridColumn::kindReference:
            d = new VGridListDelegate(m_core, this);
            break;
        case VGridColumn::kindRtf:
            d = new VGridRtfDelegate(m_core, this);
            break;
        default:
            d = new VGridDelegate(m_core, this);
            break;
        }
        // Keeps m_editor up to date for whichever delegate opens an editor, which is why their
        // createEditor functions go through Track.
        connect(d, &VGridDelegate::editorCreated, this, [this](QWidget *editor) {
            m_editor = editor;
            OnEditorCreated(editor);
        });
        setItemDelegateForColumn(c, d);
        // A view does not own its column delegates, so the replaced one is deleted here, once the
        // new one is set. The first time it is null, which delete ignores.
        delete old;
    }
}

void VGridView::ApplyColumns()
{
    for (int c = 0; c < m_core->ColGetCount(); ++c) {
        header()->resizeSection(c, m_core->ColGet(c).width);
        setColumnHidden(c, m_core->ColGet(c).IsHidden());
    }
    FitColumns();
}

// Shares room in proportion to bases, with no column below its floor. Bases 100, 100, 200 with
// floors 50, 150, 50 and room 400: the first pass gives 100, 100, 200 and pins the second column
// at 150. The next shares the remaining 250 by weight 300, giving 83 and 166. Shares round down,
// so a pixel or so may stay unused.
QList<int> VGridView::FitWidths(const QList<int> &bases, const QList<int> &floors, int room)
{
    const qsizetype n = bases.size();
    QList<int> widths(n, 0);
    QList<bool> atFloor(n, false);
    // Each pass pins the columns the share would squeeze below their floor.
    for (bool pinned = true; pinned;) {
        // Another pass runs only if this one pins a column, and pinned columns stay pinned, so the
        // loop ends after at most n + 1 passes.
        pinned = false;
        int left = room, weight = 0;
        for (qsizetype i = 0; i < n; ++i)
            atFloor[i] ? left -= floors[i] : weight += bases[i];
        for (qsizetype i = 0; i < n; ++i) {
            if (atFloor[i])
                continue;
            // The 64-bit product cannot overflow as an int would. When the floors alone exceed the
            // room, left is taken as 0, and columns with a positive floor end up pinned.
            widths[i] = weight > 0 ? int(qint64(bases[i]) * qMax(left, 0) / weight) : 0;
            if (widths[i] < floors[i])
                atFloor[i] = pinned = true;
        }
    }
    // Written last because the passes skip pinned columns. The sum may exceed room when the floors
    // do.
    for (qsizetype i = 0; i < n; ++i)
        if (atFloor[i])
            widths[i] = floors[i];
    return widths;
}

// Splits the visible columns into fixed ones and self-sizing ones (flagAutoSize). The fixed ones
// are sized first; the others divide what is left of the viewport, either around a stretch column
// or in shares. It reads widths from the core rather than the header, so repeated runs do not
// build on their own results.
void VGridView::FitColumns()
{
    int fixed = 0, autoWidth = 0, grow = 0;
    QList<int> cols, bases, floors, fixedCols, fixedWidths, fixedNeeds;
    // A position in cols, not a column number; -1 means none. If several columns have the flag,
    // the last one counts.
    qsizetype stretch = -1;
    for (int c = 0; c < m_core->ColGetCount(); ++c) {
        const VGridColumn &col = m_core->ColGet(c);
        if (col.IsHidden())
            continue;
        if (!(col.flags & VGridColumn::flagAutoSize)) {
            // A column of set width still shows its whole title, and its
            // whole cells when the others keep their own width beside it.
            const int width = qMax(col.width, header()->sectionSizeHint(c));
            const int need = qMax(width, sizeHintForColumn(c));
            fixed += width;
            // Adds up what all fixed columns lack to show their cells whole.
            grow += need - width;
            fixedCols << c;
            fixedWidths << width;
            fixedNeeds << need;
            continue;
        }
        if (col.flags & VGridColumn::flagStretch)
            stretch = cols.size();
        autoWidth += col.width;
        cols << c;
        bases << col.width;
        // A title is never cut.
        floors << qMax(0, header()->sectionSizeHint(c));
    }
    // All fixed columns grow or none does. With a viewport of 800, fixed 300, grow 50 and
    // autoWidth 400, 450 pixels remain and they grow; with autoWidth 500 they keep their width.
    const bool roomToGrow = grow > 0 && viewport()->width() - fixed - grow >= autoWidth;
    if (roomToGrow)
        fixed += grow;
    // While this is set, the sectionResized handler does not store the new sizes in the core as
    // the user's choice.
    m_fitting = true;
    for (qsizetype i = 0; i < fixedCols.size(); ++i)
        header()->resizeSection(fixedCols[i], roomToGrow ? fixedNeeds[i] : fixedWidths[i]);
    m_fitting = false;
    // With no self-sizing width to share out, the work ends here and the setting for the last
    // section stays as it was.
    if (autoWidth <= 0)
        return;
    QList<int> widths;
    if (stretch >= 0) {
        // The others fit their title and the cells in view; the stretch
        // column takes the rest, or its own width when the rest is less.
        int used = 0;
        widths = floors;
        for (qsizetype i = 0; i < cols.size(); ++i) {
            if (i == stretch)
                continue;
            widths[i] = qMax(floors[i], sizeHintForColumn(cols[i]));
            used += widths[i];
        }
        // With a viewport of 800, fixed 200 and used 300, the stretch column gets 300. Were used
        // 550, just 50 would be left, so a column with a base of 150 keeps 150 and the grid
        // becomes wider than the viewport.
        widths[stretch] = std::max({floors[stretch], bases[stretch], viewport()->width() - fixed - used});
    } else {
        // Half the columns' own width is the least they share: with a viewport of 800, fixed 700
        // and autoWidth 400, room is 200 and not 100, and the grid scrolls sideways.
        const int room = qMax(viewport()->width() - fixed, autoWidth / 2);
        // Where the room holds every cell in view whole, none is cut.
        QList<int> whole = floors;
        // If the whole widths fit, they serve as floors and FitWidths deals out the room by the
        // set widths; if not, the titles are the floors.
        int wholeSum = 0;
        for (qsizetype i = 0; i < cols.size(); ++i)
            wholeSum += whole[i] = qMax(floors[i], sizeHintForColumn(cols[i]));
        // Otherwise every title stays whole and the rest of the room goes
        // where most text is cut.
        widths = wholeSum <= room ? FitWidths(bases, whole, room) : VColumnFit::Share(whole, floors, room);
    }
    // Left on, Qt would stretch the last section past the width worked out for it.
    header()->setStretchLastSection(false);
    m_fitting = true;
    for (qsizetype i = 0; i < cols.size(); ++i)
        header()->resizeSection(cols[i], widths[i]);
    m_fitting = false;
}

void VGridView::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    FitColumns();
}

void VGridView::SaveLayout()
{
    // Hidden columns are skipped because their section size is 0, self-sizing ones because theirs
    // was computed. Neither is a width to keep.
    for (int c = 0; c < m_core->ColGetCount(); ++c)
        if (!isColumnHidden(c) && !(m_core->ColGet(c).flags & VGridColumn::flagAutoSize))
            m_core->ColSetWidth(c, header()->sectionSize(c));
    m_core->LayoutSave();
}

int VGridView::CurrentRow() const
{
    return currentIndex().isValid() ? currentIndex().row() + 1 : VGridCore::rowNone;
}

bool VGridView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    const bool opened = QTreeView::edit(index, trigger, event);
    // The base also returns true when the delegate handled the event itself, as a check box does.
    // The core is told of an edit only if there is an editor.
    if (opened && m_editor)
        m_core->SetEdit(index.row() + 1, index.column(), true);
    return opened;
}

// Writes the open editor's value and closes it; true means nothing is left open. On a refusal the
// editor stays, takes the focus back, and the false result tells the core to stop what it was
// about to do.
bool VGridView::CommitEditor()
{
    if (!m_editor)
        return true;
    QWidget *editor = m_editor;
    // Runs the delegate's setModelData and through it the model's setData, whose outcome is read
    // on the next line.
    commitData(editor);
    if (!m_model->LastSetDataAccepted()) {
        editor->setFocus();
        return false;
    }
    // Cleared before the widget closes, so a CommitEditor call arriving meanwhile finds nothing to
    // do.
    m_editor = nullptr;
    m_core->SetEdit(0, -1, false);
    QTreeView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

void VGridView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // On Return or loss of focus the delegate commits before it closes, so the answer read here
    // belongs to this editor's value. A reverted edit closes regardless.
    if (hint != QAbstractItemDelegate::RevertModelCache && !m_model->LastSetDataAccepted()) {
        // The value was refused: the editor stays for the user to mend it.
        editor->setFocus();
        return;
    }
    if (editor == m_editor)
        m_editor = nullptr;
    m_core->SetEdit(0, -1, false);
    QTreeView::closeEditor(editor, hint);
}

void VGridView::OnFocusMoved(int row, int col)
{
    // The move began in the selection model, which sets the current index itself once the core
    // agrees.
    if (m_syncing)
        return;
    // The core has moved already; with the flag set, the selection model does not ask it again.
    m_syncing = true;
    if (row == VGridCore::rowNone)
        selectionModel()->clearCurrentIndex();
    else
        selectionModel()->setCurrentIndex(m_model->index(row - 1, std::max(col, 0)), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_syncing = false;
}

// Reports the selected rows to the core as 1-based ranges, sorted and without overlaps.
void VGridView::SyncSelection()
{
    QList<QPair<int, int>> ranges;
    for (const QItemSelectionRange &r : selectionModel()->selection())
        ranges << qMakePair(r.top() + 1, r.bottom() + 1);
    // Ranges of one row come once per column band: merge them.
    std::sort(ranges.begin(), ranges.end());
    // Touching ranges join too: (2,4), (5,6), (9,9) become (2,6), (9,9). The sort above matters,
    // as each range is compared with the last merged one only.
    QList<QPair<int, int>> merged;
    for (const auto &r : std::as_const(ranges)) {
        if (!merged.isEmpty() && r.first <= merged.last().second + 1)
            merged.last().second = std::max(merged.last().second, r.second);
        else
            merged << r;
    }
    m_core->SetSelection(merged);
}

// --- menus and commands ---

QMenu *VGridView::CreateRowMenu(int row, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    QList<int> ids;
    // The core chooses commands and order; an id of 0 stands for a separator.
    m_core->OnRowTrackMenuLoad(ids, row);
    for (int id : std::as_const(ids)) {
        if (!id) {
            menu->addSeparator();
            continue;
        }
        QAction *a = menu->addAction(m_core->GetCommandText(id));
        a->setData(id);
        a->setEnabled(m_core->OnRowCanCommand(id, row) != 0);
        // The row is captured by value, so the command acts on the row the menu was made for.
        // Whether it is enabled was settled when the menu was built.
        connect(a, &QAction::triggered, this, [this, id, row] { RunCommand(id, row); });
    }
    return menu;
}

QMenu *VGridView::CreateHeadMenu(int col, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    QList<int> ids;
    m_core->OnHeadTrackMenuLoad(ids);
    for (int id : std::as_const(ids)) {
        if (!id) {
            menu->addSeparator();
            continue;
        }
        QAction *a = menu->addAction(VGridCore::CommandText(id));
        a->setData(id);
        // Setting a filter needs a column, so it is off when col is -1; other commands depend on
        // the core alone.
        a->setEnabled((id == VGridCore::cmdFilterSet ? col >= 0 : true) && m_core->OnHeadCanCommand(id) != 0);
        connect(a, &QAction::triggered, this, [this, id, col] {
            if (id != VGridCore::cmdFilterSet) {
                m_core->OnHeadCommand(id);
                return;
            }
            bool ok = false;
            const QString text = QInputDialog::getText(this, VGridCore::Resource().LoadString(107),
                                                       VGridCore::Resource().LoadString(108).arg(m_core->ColGet(col).title),
                                                       QLineEdit::Normal, m_core->RowFilterGet(col), &ok);
            // Cancel leaves the filter as it is. An empty text confirmed with OK is passed on like
            // any other.
            if (!ok)
                return;
            m_core->RowFilterSet(col, text);
            m_core->RowFilterUpdate();
        });
    }
    return menu;
}

// The caller receives the new object and must hand it on, as to the clipboard, which takes
// ownership.
QMimeData *VGridView::ToMime(const VGridDataObject &data)
{
    auto *mime = new QMimeData;
    for (const QString &f : data.Formats())
        mime->setData(f, data.GetData(f));
    return mime;
}

void VGridView::FromMime(const QMimeData *mime, VGridDataObject &data)
{
    if (!mime)
        return;
    // Lets through the text format and those with the program's own prefix, so other formats never
    // reach the core. A null mime leaves data empty.
    for (const QString &f : mime->formats())
        if (f == VGridDataObject::TextMime() || f.startsWith(QLatin1String("application/x-varnelcorp-")))
            data.SetData(f, mime->data(f));
}

// Copy and paste are done here because they need the clipboard; every other id goes to the core.
// Callers check OnRowCanCommand beforehand, as this function does not.
void VGridView::RunCommand(int id, int row)
{
    if (id == VGridCore::cmdCopy) {
        VGridDataObject data;
        m_core->RowCopy(data);
        // With nothing to copy, the clipboard keeps what it had.
        if (!data.Formats().isEmpty())
            QApplication::clipboard()->setMimeData(ToMime(data));
        return;
    }
    if (id == VGridCore::cmdPaste) {
        VGridDataObject data;
        FromMime(QApplication::clipboard()->mimeData(), data);
        data.SetTargetRow(row);
        data.SetDropEffect(VGridDataObject::effectCopy);
        if (m_core->RowHasData(data))
            m_core->RowDataLoad(data);
        return;
    }
    m_core->OnRowCommand(id, row);
}

// --- events ---

void VGridView::keyPressEvent(QKeyEvent *event)
{
    const int row = CurrentRow();
    // While an editor is open, none of these keys has a meaning for the grid, and they go to the
    // base class.
    if (state() != EditingState) {
        int command = 0;
        if (event->matches(QKeySequence::Copy))
            command = VGridCore::cmdCopy;
        else if (event->matches(QKeySequence::Paste))
            command = VGridCore::cmdPaste;
        else if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier)
            command = VGridCore::cmdRowRemove;
        else if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier)
            command = VGridCore::cmdRowInsert;
        if (command) {
            if (m_core->OnRowCanCommand(command, row))
                RunCommand(command, row);
            // The key is used up even if the command is not allowed. Passed on, Copy would make Qt
            // put the current cell's text on the clipboard.
            return;
        }
        // Return stores the row typed into without leaving it (the only
        // way to store the append row of an empty grid but closing).
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier &&
            row > 0 && m_core->RowGetState(row, VGridCore::stateModified)) {
            m_core->CommitRow();
            return;
        }
        const int col = currentIndex().column();
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier
            && row > 0 && col >= 0 && m_core->ColGet(col).kind == VGridColumn::kindLink
            && m_core->OnEditEvent(VGridCore::eventLink, row, col))
            return;
        // On a row that cannot expand, the plus goes on to the base class, where it may start an
        // edit like any typed character.
        if (event->key() == Qt::Key_Plus && m_core->RowCanExpand(row)) {
            m_core->RowExpand(row, 1);
            return;
        }
        if (event->key() == Qt::Key_Minus && m_core->RowCanCollapse(row)) {
            m_core->RowCollapse(row, 1);
            // Puts the focus on the collapsed row, keeping the column.
            m_core->MoveFocus(row, m_core->GetCurrentCol());
            return;
        }
        if (event->key() == Qt::Key_Asterisk) {
            m_core->RowExpandAll(1);
            return;
        }
    }
    QTreeView::keyPressEvent(event);
}

// The tests run in a fixed order: expand button, leaving the row, cell button or link, then Qt's
// normal press. The expand button comes first, so a click on it neither selects the row nor starts
// an edit.
void VGridView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && m_core->IsTreeCol(index.column())) {
        const int row = index.row() + 1;
        const int word = m_core->OnTreeGetAttrib(row);
        // The same rectangle the delegate paints the button in, built from the same tree word.
        if ((word & VGridCore::treeHasChildren) && VGridDelegate::ButtonRect(visualRect(index), word).contains(event->position().toPoint())) {
            if (word & VGridCore::treeExpanded) {
                m_core->RowCollapse(row, 1);
                m_core->MoveFocus(row, 0);
            } else {
                m_core->RowExpand(row, 1);
            }
            return;
        }
    }
    // Leaving the row: the engine stores it first, or keeps the focus.
    if (index.isValid() && index.row() + 1 != CurrentRow() && !m_core->MoveFocus(index.row() + 1, index.column()))
        return;
    if (index.isValid() && event->button() == Qt::LeftButton) {
        const VGridColumn &column = m_core->ColGet(index.column());
        int cellEvent = 0;
        // The button wins over the link where a column has both, and an empty link cell raises no
        // event.
        if ((column.flags & VGridColumn::flagButton)
            && VGridDelegate::CellButtonRect(visualRect(index)).contains(event->position().toPoint()))
            cellEvent = VGridCore::eventButton;
        else if (column.kind == VGridColumn::kindLink && !m_core->CellGetText(index.row() + 1, index.column()).isEmpty())
            cellEvent = VGridCore::eventLink;
        if (cellEvent) {
            // Makes the cell current first, so the core's handler finds the focus where the click
            // was.
            setCurrentIndex(index);
            // A result of 0 means the event was not taken, and the press goes on as a normal one.
            if (m_core->OnEditEvent(cellEvent, index.row() + 1, index.column()))
                return;
        }
    }
    QTreeView::mousePressEvent(event);
}

void VGridView::contextMenuEvent(QContextMenuEvent *event)
{
    const QModelIndex index = indexAt(viewport()->mapFromGlobal(event->globalPos()));
    // A click outside the rows stands for the append row if there is one, otherwise for no row.
    const int row = index.isValid() ? index.row() + 1 : (m_core->HasAppendRow() ? m_core->RowGetAppend() : VGridCore::rowNone);
    QMenu *menu = CreateRowMenu(row, this);
    // exec returns once the menu is closed and the chosen command has run, so it can be deleted
    // right after.
    menu->exec(event->globalPos());
    delete menu;
}

void VGridView::startDrag(Qt::DropActions)
{
    VGridDataObject data;
    m_core->RowCopy(data);
    // An empty copy starts no drag.
    if (data.Formats().isEmpty())
        return;
    // Through the data-transfer service, as every drag of the program: the
    // desktop's drag and drop, or what a test installs.
    setFocus();
    VDataTransfer::Current().DoDragDrop(ToMime(data), VClipboard::DROPEFFECT_COPY | VClipboard::DROPEFFECT_MOVE);
}

void VGridView::dragEnterEvent(QDragEnterEvent *event)
{
    VGridDataObject data;
    FromMime(event->mimeData(), data);
    // The core decides by content whether the data could become rows; refused data gets no move or
    // drop events here.
    if (m_core->RowHasData(data))
        event->acceptProposedAction();
    else
        event->ignore();
}

void VGridView::dragMoveEvent(QDragMoveEvent *event)
{
    QTreeView::dragMoveEvent(event);
    // The base class judges by the model's own mime types, which do not cover the core's formats,
    // so its answer is overruled. The core has its say on entering and on dropping.
    event->accept();
}

void VGridView::dropEvent(QDropEvent *event)
{
    VGridDataObject data;
    FromMime(event->mimeData(), data);
    const QModelIndex index = indexAt(event->position().toPoint());
    // A drop outside the rows is aimed at the last row.
    data.SetTargetRow(index.isValid() ? index.row() + 1 : m_core->RowGetTotal());
    data.SetDropEffect(event->dropAction() == Qt::MoveAction ? VGridDataObject::effectMove : VGridDataObject::effectCopy);
    // The base class is not called, so Qt does not try to insert the data through the model as
    // well. If either step fails, the drag's source learns that the drop was not taken.
    if (m_core->RowHasData(data) && m_core->RowDataLoad(data))
        event->acceptProposedAction();
    else
        event->ignore();
}
