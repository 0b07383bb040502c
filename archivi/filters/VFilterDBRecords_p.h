#pragma once
#include "VdbBookmark.h"
#include "VClipboard.h"
#include "VDataObject.h"
#include "VDataSource.h"
#include "VException.h"
#include "VFilterItemHost.h"
#include "VdbRecordset.h"
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class VArchive;
class VDataObject;
class VdbColumn;
class VdbDatabase;
class VCmdUI;
class VSinkClient;

// What the database tree and radio filters share about their records.

// The caption of a record: the pattern with the values of the columns named
// between "#" signs (a "#" without partner ends the scan).
QString VFilterDBCaption(VdbRecordset *recordset, VdbBookmark row, const QString &pattern);
// The rich description of a record; empty without column.
QByteArray VFilterDBRtf(VdbRecordset *recordset, VdbBookmark row, const QString &column);
// Read-only: the bound database's flag, else the recordset's database's;
// an item bound to neither is read-only.
int VFilterDBReadOnly(const VdbDatabase *database, const VdbRecordset *recordset);
// The record reference of a drag or a copy: the database reference of the
// layer (never a password), int32 archive, int32 count 1, int32
// record id.
void VFilterDBWriteReference(VArchive &ar, const VdbDatabase *database, const VdbRecordset *recordset, qint32 id);
// The database named by a reference or a recycled-items stream (its
// connection text); a reference that names no database throws.
QString VFilterDBReadDatabase(VArchive &ar);
int VFilterDBReadReference(VDataObject &data, unsigned format, QString &identity, qint32 &archive, qint32 &id);
// The database and recordset a reference names, from the item's recordset:
// that recordset when database and archive are its own; a new recordset
// (newRecordset 1, the caller frees it) over an open database or a
// configured data bank; 0 for any other database, which is not followed.
int VFilterDBSource(VdbRecordset *own, const QString &identity, qint32 archive, VdbDatabase *&database,
                    VdbRecordset *&recordset, int &newRecordset);
// The window of a pane (the first widget among the pane and its parents),
// for the dialogs that open beside it; null without one.
QObject *VFilterDBWindowOf(QObject *pane);
// The values of a record by column name, but its structure columns (id,
// parent, archive, order), and writing them into the row being added.
QList<QPair<QString, QVariant>> VFilterDBReadFields(VdbRecordset &source, VdbBookmark row);
void VFilterDBWriteFields(VdbRecordset &target, const QList<QPair<QString, QVariant>> &values);
// An advice of the item's notification server, with the item's recordset.
void VFilterDBAdvise(VSinkClient &sender, int event, qint32 id, const VdbRecordset *recordset);
// A message box of the database filters.
void VFilterDBMessage(int stringId);

// A recordset over the same table and columns as another, in another
// database or for another archive.
class VFilterDBSourceRecordset : public VdbRecordset {
public:
    VFilterDBSourceRecordset(const VdbRecordset &model, VdbDatabase *database, qint32 archive);

private:
    std::vector<std::unique_ptr<VdbColumn>> m_columns;
};

// A label typed into a node, written into the item's record: the item's
// WriteTextItem decides; accepted, the caption is rebuilt and the others told.
template <typename Guard, typename Item>
int VFilterDBEndLabelEdit(Item &item, VFilterNode node, const QString &text)
{
    VFilterItemHost *view = item.GetView();
    const qint32 id = item.GetIdItem(node);
    Guard guard(&item);
    VdbRecordset *rs = nullptr;
    try {
        if (!view || !guard.Open() || !(rs = item.GetRecordset()) || !rs->Move(id))
            return 0;
        rs->Edit();
        if (!item.WriteTextItem(text)) {
            rs->CancelUpdate();
            return 0;
        }
        rs->Update();
        view->SetItemText(node, item.TextItem(rs, rs->GetBookmark(id)));
        item.OnDataChange();
        item.SinkAdviseItemEdit(id);
        return 1;
    } catch (const VException &e) {
        if (rs && rs->IsEditing())
            rs->CancelUpdate();
        e.ReportError();
        return 0;
    }
}

// Copy: the record reference on the clipboard, described as "title: caption".
template <typename Item>
int VFilterDBCopy(Item &item, VFilterNode node, unsigned format)
{
    VFilterItemHost *view = item.GetView();
    const qint32 id = item.GetIdItem(node);
    if (!view || !id)
        return 0;
    VDataSource source(1, view->GetItemText(item.GetRootItem()) + QStringLiteral(": ") + view->GetItemText(node));
    item.SerializeItem(source, id);
    return source.CloseData(format) ? 1 : 0;
}

// Paste: the clipboard's record copied (or moved) to the node, then selected.
template <typename Item>
int VFilterDBPaste(Item &item, VFilterNode node)
{
    VDataObject data;
    if (!data.AttachClipboard())
        return 0;
    int handled = 0;
    qint32 id = 0;
    try {
        id = item.CopyData(data, node, 0, handled);
    } catch (const VException &e) {
        e.ReportError();
    }
    if (id && item.GetRecordNode(id))
        item.GetView()->SelectItem(item.GetRecordNode(id));
    item.OnDataChange();
    return 1;
}

// A drop of the item's own record reference: the effect asked for, the
// record copied or moved to the node and selected. A move inside the item's
// own recordset answers 0, so that the source deletes nothing.
template <typename Item>
int VFilterDBDropRecord(Item &item, VDataObject &data, int dropList, VFilterNode node)
{
    VFilterItemHost *view = item.GetView();
    view->SetDropHighlight(0);
    if (!node)
        return 0;
    const int chosen = view->AskDropEffect(dropList);
    if (!chosen)
        return 0;
    int handled = 0;
    qint32 id = 0;
    try {
        id = item.CopyData(data, node, (chosen & VClipboard::DROPEFFECT_MOVE) ? 1 : 0, handled);
    } catch (const VException &e) {
        e.ReportError();
    }
    if (!id)
        return 0;
    if (const VFilterNode placed = item.GetRecordNode(id)) {
        view->EnsureVisible(placed);
        view->SelectItem(placed);
    }
    item.OnDataChange();
    return handled ? 0 : chosen;
}

// The state of a record command in a menu: available or not; the recycle
// bin is checked while its window shows.
void VFilterDBCommandState(VCmdUI *update, unsigned command, int available, const VdbRecordset *recordset);

// A record command that needs the item's recordset: 0 when not available,
// 1 when only asked (run 0), else what the body answers once `open` has the
// recordset; a database error answers 0. A recordset opened for a command
// stays open while the item keeps it.
template <class Open, class Body>
int VFilterDBRunOnRecordset(bool available, int run, Open open, Body body)
{
    if (!available)
        return 0;
    if (!run)
        return 1;
    try {
        if (!open())
            return 0;
        return body();
    } catch (const VException &) {
        return 0;
    }
}
