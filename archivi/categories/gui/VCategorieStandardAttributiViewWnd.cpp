/*
 * Hosts one attribute view in a widget: it owns the view object, shows it in a grid and supplies
 * the dialog for editing an attribute's type. Attach opens the view on an archive and lays out the
 * columns, then SetCategoria chooses the category and enables the window. Double click and F2 both
 * end in the view's EditTipo. The caption is refreshed on attaching, on a change of category and
 * on showing.
 */
#include "VCategorieStandardAttributiViewWnd.h"

#include "VCategorieStandardAttributiSelTypeDialog.h"
#include "VGridView.h"

#include <QDockWidget>

#include <QKeyEvent>
#include <QVBoxLayout>

VCategorieStandardAttributiViewWnd::VCategorieStandardAttributiViewWnd(unsigned char n, QWidget *parent)
    : QWidget(parent), m_view(n)
{
    // The name counts from 1: n = 0 gives "VCategorieStandardAttributi1View".
    setObjectName(QStringLiteral("VCategorieStandardAttributi%1View").arg(n + 1));
    // Exposes the address of a member, so the pointer is valid no longer than this window.
    setProperty("VCategorieStandardAttributiView", QVariant::fromValue<void *>(&m_view));
    m_grid = new VGridView(&m_view, this);
    m_grid->setObjectName(QStringLiteral("grid"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid, 1);
    setFocusProxy(m_grid);
    setEnabled(false);
    m_view.SetTipoEditor([this](int &type, VCategorieStandardAttributiTable::DataExtra &extra) {
        VCategorieStandardAttributiSelTypeDialog dialog(this);
        dialog.SetData(type, extra);
        // Returning false leaves type and extra as the caller passed them, so cancelling changes
        // nothing.
        if (dialog.exec() != QDialog::Accepted)
            return false;
        type = dialog.GetType();
        extra = dialog.GetDataExtra();
        return true;
    });
    // The type of a stored attribute opens its dialog: double click or F2.
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        // Qt counts model rows from 0 and the view from 1, so index row 0 is passed as 1. The
        // column needs no shift.
        if (m_view.IsTipoCell(index.row() + 1, index.column()))
            m_view.EditTipo(index.row() + 1);
    });
    m_grid->installEventFilter(this);
}

VCategorieStandardAttributiViewWnd::~VCategorieStandardAttributiViewWnd() = default;

bool VCategorieStandardAttributiViewWnd::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2) {
        // The focus row already counts the view's way, so no 1 is added here.
        const int row = m_view.GetFocusRow();
        if (m_view.IsTipoCell(row, m_view.GetFocusCol())) {
            m_view.EditTipo(row);
            // Consumes the key, so the grid does not also act on F2; in other cells it passes
            // through.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void VCategorieStandardAttributiViewWnd::Attach(VArchivi *archive)
{
    // A window that is already open ignores further calls, even with another archive.
    if (m_view.GetTable().IsOpen())
        return;
    m_view.Create(archive);
    // Has to follow Create, which sets up the view whose columns the grid applies.
    m_grid->ApplyColumns();
    ShowCaption();
}

void VCategorieStandardAttributiViewWnd::ShowCaption()
{
    // The caption of the pane that holds the window; the frame keeps the
    // pane's own name for its menus.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        // Stops at the nearest dock widget; without one among the parents no title changes.
        if (auto *pane = qobject_cast<QDockWidget *>(w)) {
            pane->setWindowTitle(m_view.GetCaption());
            return;
        }
    }
}

void VCategorieStandardAttributiViewWnd::SetCategoria(long id, const QString &code, const QString &text, double importo)
{
    m_view.SetCategoria(id, code, text, importo);
    ShowCaption();
    // Idle without a category: nothing to show values of.
    setEnabled(id != 0);
}

long VCategorieStandardAttributiViewWnd::OnFrameMessage(unsigned, long, void *)
{
    return 0;
}

void VCategorieStandardAttributiViewWnd::showEvent(QShowEvent *event)
{
    // The frame names its panes when it makes them.
    ShowCaption();
    QWidget::showEvent(event);
}
