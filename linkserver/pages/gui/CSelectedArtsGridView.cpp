/*
 * Fits the columns of the selected-articles grid to the page and adds a parameter button to the
 * editors of its expression cells. Each change of the cells or of the window's size runs
 * KeepQuantityInView, which first narrows the description and then lets LendTitleRoom give it back
 * what the number columns can spare. The button opens ShowParamMenu, which has to keep the editor
 * alive while the menu holds the focus.
 */
#include "CSelectedArtsGridView.h"
#include "PagesTesti_p.h"

#include "CSelectedArtsGrid.h"

#include <QEvent>
#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

namespace {

// Keeps an editor open while a menu of its own has the focus: the grid
// would otherwise take the editor's value and close it.
class KeepEditorOpen : public QObject {
public:
    explicit KeepEditorOpen(QWidget *editor)
        : QObject(editor)
    {
        // Qt runs the filter installed last first, so this one stops a focus loss before earlier
        // filters on the editor see it.
        editor->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::FocusOut; }
};

} // namespace

CSelectedArtsGridView::CSelectedArtsGridView(CSelectedArtsGrid *grid, QWidget *parent)
    : VGridView(grid, parent)
    , m_grid(grid)
{
    // After the grid has fitted its columns to new cells: connected after
    // the grid's own refit, so it runs last.
    QAbstractItemModel *cells = model();
    connect(cells, &QAbstractItemModel::dataChanged, this, &CSelectedArtsGridView::KeepQuantityInView);
    connect(cells, &QAbstractItemModel::rowsInserted, this, &CSelectedArtsGridView::KeepQuantityInView);
    connect(cells, &QAbstractItemModel::rowsRemoved, this, &CSelectedArtsGridView::KeepQuantityInView);
    connect(cells, &QAbstractItemModel::modelReset, this, &CSelectedArtsGridView::KeepQuantityInView);
    // No signal comes for cells that are there already, so they are fitted once here.
    KeepQuantityInView();
}

void CSelectedArtsGridView::resizeEvent(QResizeEvent *event)
{
    VGridView::resizeEvent(event);
    KeepQuantityInView();
}

void CSelectedArtsGridView::KeepQuantityInView()
{
    const int description = m_grid->ColFind(CSelectedArtsGrid::ColDescrizione);
    const int quantity = m_grid->ColFind(CSelectedArtsGrid::ColQuantita);
    if (description < 0 || quantity < 0 || isColumnHidden(quantity) || isColumnHidden(description))
        return;
    QHeaderView *head = header();
    // Narrowing the description only moves the columns after it, so nothing is gained when the
    // quantity comes first.
    if (head->visualIndex(description) > head->visualIndex(quantity))
        return;
    // With the quantity at 520, 80 wide, in a viewport of 540, the overflow is 60: a description
    // of 200 shrinks to 140. If its title needs 90, a description of 120 stops at 90 and the rest
    // of the overflow stays.
    const int overflow = head->sectionPosition(quantity) + head->sectionSize(quantity) - viewport()->width();
    if (overflow > 0) {
        const int width = qMax(head->sectionSizeHint(description), head->sectionSize(description) - overflow);
        if (width != head->sectionSize(description))
            head->resizeSection(description, width);
    }
    LendTitleRoom(description, quantity);
}

int CSelectedArtsGridView::ShortTitleWidth(int col) const
{
    // The title keeps its first three letters and its last two.
    const QString title = model()->headerData(col, Qt::Horizontal).toString();
    const int hint = header()->sectionSizeHint(col);
    // The short form has six characters itself, three letters, the ellipsis and two letters, so a
    // title of up to six gains nothing.
    if (title.size() <= 6)
        return hint;
    const QFontMetrics metrics = header()->fontMetrics();
    const QString shortened = title.left(3) + QChar(0x2026) + title.right(2);
    // Only the text's share of the hint is exchanged, which keeps the margins: a hint of 70 for a
    // title of 54 that shortens to 38 gives 54.
    return hint - metrics.horizontalAdvance(title) + metrics.horizontalAdvance(shortened);
}

void CSelectedArtsGridView::LendTitleRoom(int description, int quantity)
{
    // The measures between the description and the quantity hold a few
    // digits under a long title: when the description is cut, their titles
    // lose their middle (whole in the tip) down to the width of their
    // cells, and the description takes that room.
    QHeaderView *head = header();
    // The room the description's cells still lack. The cast calls sizeHintForColumn through the
    // base class, where it is public; the call is virtual, so an override still runs.
    int wanted = static_cast<QAbstractItemView *>(this)->sizeHintForColumn(description) - head->sectionSize(description);
    if (wanted <= 0)
        return;
    int lent = 0;
    for (int v = head->visualIndex(description) + 1; v < head->visualIndex(quantity) && wanted > 0; ++v) {
        const int col = head->logicalIndex(v);
        if (isColumnHidden(col) || m_grid->ColGet(col).kind != VGridColumn::kindNumber)
            continue;
        // A column shrinks neither below its shortened title nor below its widest cell. If 60 is
        // wanted, a column of 70 with a floor of 45 gives 25, and the next, 50 wide with a floor
        // of 48, gives 2.
        const int floor = qMax(ShortTitleWidth(col), static_cast<QAbstractItemView *>(this)->sizeHintForColumn(col));
        const int give = qMin(wanted, head->sectionSize(col) - floor);
        if (give <= 0)
            continue;
        head->resizeSection(col, head->sectionSize(col) - give);
        lent += give;
        wanted -= give;
    }
    // The description grows by exactly what the others gave, 27 in that example, so the quantity
    // keeps its place.
    if (lent > 0)
        head->resizeSection(description, head->sectionSize(description) + lent);
}

CSelectedArtsGridView::~CSelectedArtsGridView() = default;

void CSelectedArtsGridView::OnEditorCreated(QWidget *editor)
{
    auto *edit = qobject_cast<QLineEdit *>(editor);
    const int col = currentIndex().column();
    if (!edit || col < 0 || col >= m_grid->ColGetCount())
        return;
    const int id = m_grid->ColGet(col).id;
    // The second test is a range of ids: a column id placed between these two in the enum gets the
    // button too.
    if (id != CSelectedArtsGrid::ColQuantita && (id < CSelectedArtsGrid::ColPartiUguali || id > CSelectedArtsGrid::ColAltezza))
        return;
    QAction *button = edit->addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    button->setObjectName(QStringLiteral("paramButton"));
    button->setToolTip(PagesTesti::Testo(PagesTesti::Parametri));
    QPointer<QLineEdit> guard(edit);
    connect(button, &QAction::triggered, this, [this, guard] {
        if (guard)
            ShowParamMenu(guard);
    });
}

void CSelectedArtsGridView::ShowParamMenu(QLineEdit *editor)
{
    // The grid is asked for a row number one above the view's, so the first row is 1.
    const QList<CSelectedArtsGrid::ParamMenuItem> items = m_grid->GetParamMenu(currentIndex().row() + 1);
    QMenu outer(this);
    outer.setObjectName(QStringLiteral("paramMenu"));
    QMenu *params = outer.addMenu(PagesTesti::Testo(PagesTesti::Parametri));
    for (const CSelectedArtsGrid::ParamMenuItem &item : items) {
        if (!item.id) {
            params->addSeparator();
            continue;
        }
        QAction *a = params->addAction(item.text);
        a->setData(item.name);
    }
    params->setEnabled(!items.isEmpty());
    QPointer<QLineEdit> guard(editor);
    // Made just before the menu opens, which takes the focus from the editor. As a child of the
    // editor it also goes when the editor does.
    auto *keep = new KeepEditorOpen(editor);
    const QAction *chosen = outer.exec(editor->mapToGlobal(QPoint(0, editor->height())));
    // exec runs an event loop in which the editor can be destroyed. The filter is then gone with
    // it and must not be deleted again.
    if (!guard)
        return;
    // Removed before the focus returns, so that the next real focus loss closes the editor as
    // usual.
    delete keep;
    // Only parameter actions carry data; a dismissed menu returns null and leaves the text as it
    // was.
    if (chosen && chosen->data().isValid()) {
        guard->insert(CSelectedArtsGrid::ParamText(chosen->data().toString()));
        guard->setModified(true);
    }
    guard->setFocus();
}
