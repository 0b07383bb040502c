/*
 * Carries clipboard and drag requests over to Qt's application clipboard and QDrag. SetClipboard
 * and DoDragDrop both take over the data they are given, so the caller must neither delete it nor
 * use it afterwards.
 */
#include "VDataTransferQt.h"

#include "VClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QMimeData>
#include <QWidget>

const QMimeData *VDataTransferQt::GetClipboard()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // A clipboard that offers no formats counts as empty and gives null; the clipboard owns the
    // result.
    return data && !data->formats().isEmpty() ? data : nullptr;
}

bool VDataTransferQt::SetClipboard(QMimeData *data)
{
    if (!data)
        return false;
    QGuiApplication::clipboard()->setMimeData(data);
    return true;
}

void VDataTransferQt::EmptyClipboard()
{
    QGuiApplication::clipboard()->clear();
}

int VDataTransferQt::DoDragDrop(QMimeData *data, int effects)
{
    QWidget *source = QApplication::focusWidget();
    if (!source)
        source = QApplication::activeWindow();
    const Qt::DropActions offered = Qt::DropActions(effects & (VClipboard::DROPEFFECT_COPY | VClipboard::DROPEFFECT_MOVE
                                                               | VClipboard::DROPEFFECT_LINK));
    if (!source || !data || offered == Qt::IgnoreAction) {
        // No QDrag will own the data on this path, so it is freed here; deleting null is harmless.
        delete data;
        return VClipboard::DROPEFFECT_NONE;
    }
    // The drop effects keep the values of Qt's drop actions.
    auto *drag = new QDrag(source);
    drag->setMimeData(data);
    const Qt::DropAction preferred = (offered & Qt::CopyAction) ? Qt::CopyAction : Qt::MoveAction;
    const Qt::DropAction taken = drag->exec(offered, preferred);
    // With effects 3 (copy and move), a drop taken as a move gives 2 & 3 = 2; an ignored one gives
    // 0.
    return int(taken) & effects;
}
