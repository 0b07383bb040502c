/*
 * Lists the deleted records of a recordset and lets the selected ones be dragged out. Reload fills
 * the list and stores each record's id in its line; the event filter on the list's viewport notes
 * where the mouse was pressed and, once it has moved far enough, writes the selected ids into a
 * data source and runs the drag. The recordset is told when the dialog opens and when it is
 * destroyed, so it must outlive the dialog.
 */
#include "VdbRecycledDlg.h"
#include "VArchiviResource.h"
#include "VClipboard.h"
#include "VDataSource.h"
#include "VdbRecordset.h"
#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

VdbRecycledDlg::VdbRecycledDlg(VdbRecordset &recordset, QWidget *parent)
    : QDialog(parent)
    , m_recordset(recordset)
    , m_list(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("recycledDlg"));
    setWindowTitle(VArchiviLoadString(15469));
    // Closing deletes the dialog, which runs the destructor and clears the recordset's flag. The
    // dialog must therefore be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    m_list->setObjectName(QStringLiteral("recycled"));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setHeaderLabels({VArchiviLoadString(15457), VArchiviLoadString(15004)});
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->viewport()->installEventFilter(this);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(VArchiviLoadString(15471), this));
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    resize(420, 300);
    m_recordset.SetRecycledDialogShow(true);
    Reload();
}

VdbRecycledDlg::~VdbRecycledDlg()
{
    m_recordset.SetRecycledDialogShow(false);
}

void VdbRecycledDlg::Reload()
{
    m_list->clear();
    for (const VdbRecycledRow &row : m_recordset.GetRecycledRows()) {
        auto *line = new QTreeWidgetItem(m_list, {row.name, row.deleted.toString(QStringLiteral("dd/MM/yyyy HH:mm"))});
        // The id is the link back to the record; the drag reads it from here, not from the texts
        // shown.
        line->setData(0, Qt::UserRole, qlonglong(row.id));
    }
}

bool VdbRecycledDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_list->viewport())
        return QDialog::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    // The press is only noted and still goes on to the list, which needs it to select lines.
    if (event->type() == QEvent::MouseButtonPress)
        m_press = mouse->position().toPoint();
    // The distance is the sum of both axes: with a start distance of 10, a move of 6 across and 5
    // down makes 11 and starts the drag.
    if (event->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton) &&
        (mouse->position().toPoint() - m_press).manhattanLength() > QApplication::startDragDistance()) {
        QList<long> ids;
        for (QTreeWidgetItem *line : m_list->selectedItems())
            ids << long(line->data(0, Qt::UserRole).toLongLong());
        if (ids.isEmpty())
            return false;
        // The deleted records travel as the recycled-items stream.
        VDataSource source(0);
        // The stream must be written before CloseData, whose success is the condition for starting
        // the drag.
        m_recordset.WriteRecycledItems(source.GetArchive(), ids);
        // The list is read again only after a drop that was accepted, as the recordset may have
        // changed; a cancelled drag leaves it alone.
        if (source.CloseData(m_recordset.GetRecycledClipboardFormat()) && source.DoDragDrop(VClipboard::DROPEFFECT_COPY))
            Reload();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
