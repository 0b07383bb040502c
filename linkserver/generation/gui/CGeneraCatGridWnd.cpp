/*
 * Shows the category grid as a table in which the attribute of a row is changed through a
 * drop-down list. The model, made here over the caller's grid, gives the delegate the texts and
 * the current position, and takes the chosen position back. The grid stays the caller's and must
 * outlive this view.
 */
#include "CGeneraCatGridWnd.h"
#include "CGeneraCatGridModel.h"

#include <QComboBox>
#include <QHeaderView>
#include <QStyledItemDelegate>

namespace {

// The attribute column's editor: the list of the grid, project parameters
// indented under their heading.
class AttributoDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        auto *combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("attributeCombo"));
        // Each text is a copy, as the tab is replaced by four spaces for display only. The order
        // must stay that of the model's list, because editor and model exchange positions and not
        // texts.
        for (QString text : index.data(CGeneraCatGridModel::ListaRole).toStringList())
            combo->addItem(text.replace(QLatin1Char('\t'), QStringLiteral("    ")));
        return combo;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        static_cast<QComboBox *>(editor)->setCurrentIndex(index.data(Qt::EditRole).toInt());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        model->setData(index, static_cast<QComboBox *>(editor)->currentIndex(), Qt::EditRole);
    }
};

} // namespace

CGeneraCatGridWnd::CGeneraCatGridWnd(CGeneraCatGrid &grid, QWidget *parent)
    : QTableView(parent)
    , m_model(new CGeneraCatGridModel(grid, this))
{
    setObjectName(QStringLiteral("grid6022"));
    setModel(m_model);
    // The view does not take ownership of a delegate, so the parent given here is what frees it.
    setItemDelegateForColumn(CGeneraCatGridModel::colTipo, new AttributoDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    // Tab goes on to the dialog's next control, as in every grid of the
    // program: the arrows (with Ctrl too) move from cell to cell.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    setColumnWidth(CGeneraCatGridModel::colNome, 150);
    setColumnWidth(CGeneraCatGridModel::colTipo, 250);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setMinimumSectionSize(120);
}

CGeneraCatGridWnd::~CGeneraCatGridWnd() = default;

void CGeneraCatGridWnd::Conferma()
{
    // indexWidget also returns the editor open on the current cell, or null when there is none.
    // commitData passes its value to the model through setModelData and leaves the editor open.
    if (QWidget *editor = indexWidget(currentIndex()))
        commitData(editor);
}

void CGeneraCatGridWnd::Ricarica()
{
    m_model->Ricarica();
}
