/*
 * Implements the record handling shared by filter items that list table rows, for the two base
 * classes named at the end. An item is bound to a caller's recordset or to a database; for a
 * database, operations open the recordset through a guard that closes it again. Pane commands go
 * through RunCommand, which either tests or runs them, and the SinkAdvise methods announce
 * changes. Drops are divided by clipboard format into record references and recycled records, and
 * the base class gets the rest.
 */
#include "VFilterDBItem.h"
#include "VArchive.h"
#include "VClipboard.h"
#include "VCmdUI.h"
#include "VDataObject.h"
#include "VDataSource.h"
#include "VException.h"
#include "VFilterDBRecords_p.h"
#include "VFilterDBRichText_p.h"
#include "VRichTextCommands.h"
#include "VdbDatabase.h"
#include "VdbRecordset.h"

template <class Base>
VFilterDBItem<Base>::VFilterDBItem() = default;

template <class Base>
VFilterDBItem<Base>::~VFilterDBItem() = default;

template <class Base>
void VFilterDBItem<Base>::BindRecordset(VdbRecordset *recordset, int editable)
{
    // Each of the two Bind methods clears the other's pointer, so a rebind leaves no trace of the
    // earlier source.
    m_pRecordset = recordset;
    m_pDatabase = nullptr;
    // Only the editable bit is replaced: flags 2 with editable set become 3, so the label setting
    // survives a rebind.
    m_nFlags = quint8((m_nFlags & ~FlagEditable) | (editable ? FlagEditable : 0));
    // A format of 0 turns off the recycle bin command and the drops out of the bin.
    m_nRecycledFormat = recordset && recordset->IsRecycled() ? quint16(recordset->GetRecycledClipboardFormat()) : 0;
}

template <class Base>
void VFilterDBItem<Base>::BindDatabase(VdbDatabase *database, int editable)
{
    m_pDatabase = database;
    m_pRecordset = nullptr;
    // No recordset is known yet to ask for its format; VFilterDBRadio::Load takes it once the
    // recordset is open.
    m_nRecycledFormat = 0;
    m_nFlags = quint8((m_nFlags & ~FlagEditable) | (editable ? FlagEditable : 0));
}

template <class Base>
void VFilterDBItem<Base>::SetRecordsetColumns(const QString &code, const QString &text, const QString &rtf)
{
    m_strCode = code;
    m_strText = text;
    m_strRtf = rtf;
    // One name alone gives a pattern of just that column, such as "#NAME#". With neither name the
    // pattern set before stays.
    if (!code.isEmpty() && !text.isEmpty())
        m_strTextItem = QStringLiteral("#%1# - #%2#").arg(code, text);
    else if (!code.isEmpty() || !text.isEmpty())
        m_strTextItem = QStringLiteral("#%1#").arg(code.isEmpty() ? text : code);
}

template <class Base>
void VFilterDBItem<Base>::SetLabelProperty(int labelProperty)
{
    m_nFlags = quint8(labelProperty ? (m_nFlags | FlagLabelProperty) : (m_nFlags & ~FlagLabelProperty));
}

template <class Base>
int VFilterDBItem<Base>::IsReadOnly()
{
    return VFilterDBReadOnly(m_pDatabase, m_pRecordset);
}

template <class Base>
QString VFilterDBItem<Base>::TextItem(VdbRecordset *recordset, VdbBookmark bookmark)
{
    return VFilterDBCaption(recordset, bookmark, m_strTextItem);
}

template <class Base>
QByteArray VFilterDBItem<Base>::RtfItem(VdbRecordset *recordset, VdbBookmark bookmark)
{
    return VFilterDBRtf(recordset, bookmark, m_strRtf);
}

// Refuses the text by default; a subclass that allows label editing has to override this to store
// it.
template <class Base>
int VFilterDBItem<Base>::WriteTextItem(const QString &)
{
    return 0;
}

// --- the pane ---

template <class Base>
int VFilterDBItem<Base>::OnItemCommand(VFilterNode node, unsigned command)
{
    // Tells an unavailable command from a foreign one. Only a foreign command goes on to the base
    // class; a known one counts as handled even when it did nothing.
    bool known = false;
    RunCommand(node, command, 1, known);
    return known ? 1 : Base::OnItemCommand(node, command);
}

template <class Base>
int VFilterDBItem<Base>::OnItemCommandUpdate(VFilterNode node, unsigned command, VCmdUI *update)
{
    bool known = false;
    const int available = RunCommand(node, command, 0, known);
    if (!known)
        return Base::OnItemCommandUpdate(node, command, update);
    VFilterDBCommandState(update, command, available, m_pRecordset);
    return 1;
}

template <class Base>
int VFilterDBItem<Base>::OnBeginLabelEdit(VFilterNode node)
{
    return IsEditable() && !IsReadOnly() && IsLabelProperty() && IsRecordNode(node) ? 1 : 0;
}

template <class Base>
int VFilterDBItem<Base>::OnEndLabelEdit(VFilterNode node, const QString &text)
{
    return VFilterDBEndLabelEdit<OpenRecordsetGuard>(*this, node, text);
}

template <class Base>
int VFilterDBItem<Base>::OnDragOver(VDataObject &data, VFilterNode node)
{
    if (!node)
        return 0;
    const bool writable = IsEditable() && !IsReadOnly();
    const unsigned format = RecordClipFormat();
    // A format of 0 stands for none and is not looked for, so an item without formats leaves the
    // answer to the base class.
    if (writable && ((format && data.IsDataAvailable(format)) ||
                     (m_nRecycledFormat && data.IsDataAvailable(m_nRecycledFormat))))
        return VClipboard::DROPEFFECT_COPY;
    return Base::OnDragOver(data, node);
}

template <class Base>
int VFilterDBItem<Base>::OnDropEx(VDataObject &data, int effect, int dropList, VFilterNode node)
{
    const bool writable = this->GetView() && IsEditable() && !IsReadOnly();
    const unsigned format = RecordClipFormat();
    // Tested first, so record references win when the data offers both formats.
    if (writable && format && data.IsDataAvailable(format))
        return VFilterDBDropRecord(*this, data, dropList, node);
    if (writable && m_nRecycledFormat && data.IsDataAvailable(m_nRecycledFormat))
        return RestoreRecycled(data, dropList, node);
    return Base::OnDropEx(data, effect, dropList, node);
}

// --- clipboard ---

template <class Base>
int VFilterDBItem<Base>::CopyItem(VFilterNode node, int run)
{
    const unsigned format = RecordClipFormat();
    if (!format || !IsRecordNode(node) || !this->GetView())
        return 0;
    // The test answers before the guard opens the recordset, so asking whether a copy is possible
    // does not open it.
    if (!run)
        return 1;
    OpenRecordsetGuard guard(this);
    guard.Open();
    return VFilterDBCopy(*this, node, format);
}

template <class Base>
int VFilterDBItem<Base>::PasteItem(VFilterNode node, int run)
{
    const unsigned format = RecordClipFormat();
    // A paste changes the table, so beyond what a copy needs it asks for an editable, writable
    // binding and for matching data on the clipboard.
    if (!format || !IsRecordNode(node) || !this->GetView() || !IsEditable() || IsReadOnly() ||
        !VClipboard::IsFormatAvailable(format))
        return 0;
    if (!run)
        return 1;
    return VFilterDBPaste(*this, node);
}

template <class Base>
void VFilterDBItem<Base>::SerializeItem(VDataSource &source, qint32 id)
{
    VFilterDBWriteReference(source.GetArchive(), m_pDatabase, m_pRecordset, id);
}

template <class Base>
int VFilterDBItem<Base>::DeserializeItem(VDataObject &data, QString &identity, qint32 &archiveId, qint32 &id)
{
    return VFilterDBReadReference(data, RecordClipFormat(), identity, archiveId, id);
}

template <class Base>
int VFilterDBItem<Base>::GetSourceRecordset(VDataObject &data, VdbDatabase *&database, int &newDatabase,
                                            VdbRecordset *&recordset, int &newRecordset, qint32 &id)
{
    // All outputs are cleared before anything can fail, so the caller can run its clean-up on them
    // after a result of 0.
    database = nullptr;
    recordset = nullptr;
    newDatabase = 0;
    newRecordset = 0;
    id = 0;
    QString identity;
    qint32 archive = 0;
    if (!DeserializeItem(data, identity, archive, id))
        return 0;
    // newDatabase is not passed on and stays 0; only the recordset can have been made for this
    // call.
    return VFilterDBSource(m_pRecordset, identity, archive, database, recordset, newRecordset);
}

// --- the recycle bin and the rich descriptions ---

template <class Base>
int VFilterDBItem<Base>::RecycledItem(VFilterNode, int run)
{
    // The second function uses m_pRecordset directly, so it relies on the first one having
    // succeeded and left the pointer set.
    return VFilterDBRunOnRecordset(
        IsEditable() && !IsReadOnly() && m_nRecycledFormat, run, [this] { return m_pRecordset || OpenRecordset(); },
        [this] { return m_pRecordset->ShowRecycledDialog(VFilterDBWindowOf(this->GetView())); });
}

// The dropped data holds a database identity, an archive number and then the ids of recycled
// records up to a closing 0. Each id is restored at the target, shown and announced.
template <class Base>
int VFilterDBItem<Base>::RestoreRecycled(VDataObject &data, int dropList, VFilterNode node)
{
    VFilterItemHost *view = this->GetView();
    // Done before the first return, so the highlight goes away on every path.
    view->SetDropHighlight(0);
    if (!node)
        return 0;
    const int chosen = view->AskDropEffect(dropList);
    VArchive *ar = data.OpenData(m_nRecycledFormat);
    if (!chosen || !ar)
        return 0;
    OpenRecordsetGuard guard(this);
    try {
        qint32 after = 0;
        qint32 parent = 0;
        // The recordset must be open before a place can be looked up in it. A failed search has
        // already shown its message, so none is added here.
        if (!guard.Open() || !PlaceRecords(node, after, parent))
            return 0;
        const QString identity = VFilterDBReadDatabase(*ar);
        qint32 archive = 0;
        *ar >> archive;
        VdbDatabase *own = m_pRecordset->GetDatabase();
        // Recycled ids mean something only in the database and archive they came from, so data
        // from elsewhere is refused before an id is read.
        if (!own || !own->HasIdentity(identity) || archive != m_pRecordset->GetArchiveDefault()) {
            VFilterDBMessage(15406);
            return 0;
        }
        // With 7, 9, 0 in the stream, two records are restored and the 0 ends the loop. An id that
        // cannot be restored is skipped and the next one is tried.
        for (;;) {
            qint32 recycled = 0;
            *ar >> recycled;
            if (!recycled)
                break;
            if (const qint32 id = qint32(m_pRecordset->RecycledRestore(recycled, 0, after, parent))) {
                // The node is made before the advice goes out, so a receiver that checks for it
                // finds the record already shown.
                ShowRecord(id);
                SinkAdviseItemAdd(id);
            }
        }
        // Called once for the whole batch, not for each record.
        OnDataChange();
        OnRecordsRestored();
        return chosen;
    } catch (const VException &e) {
        e.ReportError();
        return 0;
    }
}

template <class Base>
int VFilterDBItem<Base>::RtfFormatAllFont(VFilterNode node, int run)
{
    // Needs the name of a rich description column besides a writable binding. A null node is
    // passed on as id 0.
    return VFilterDBRunOnRecordset(
        !m_strRtf.isEmpty() && IsEditable() && !IsReadOnly(), run, [this] { return m_pRecordset || OpenRecordset(); },
        [this, node] { return OnRtfFormatAllFont(node ? this->GetView()->GetItemData(node) : 0); });
}

template <class Base>
int VFilterDBItem<Base>::OnRtfFormatAllFont(qint32 id)
{
    if (!m_pRecordset)
        return 0;
    VFilterDBRichTextRecords records(*m_pRecordset, m_strRtf, m_strText);
    // Lets each record reported as written refresh its caption here and be announced to the other
    // windows.
    records.m_written = [this](qint32 written) { OnRichTextWritten(written); };
    return VRichTextCommands::FormatAllFont(records, id, RichTextListName(), VFilterDBWindowOf(this->GetView()));
}

template <class Base>
void VFilterDBItem<Base>::OnRichTextWritten(qint32 id)
{
    OnSinkItemEdit(id);
    SinkAdviseItemEdit(id);
}

// --- notifications ---

template <class Base>
void VFilterDBItem<Base>::SinkAdviseItemAdd(qint32 id)
{
    VFilterDBAdvise(*this, VSinkServer::ItemAdd, id, m_pRecordset);
}

template <class Base>
void VFilterDBItem<Base>::SinkAdviseItemRemove(qint32 id)
{
    VFilterDBAdvise(*this, VSinkServer::ItemRemove, id, m_pRecordset);
}

template <class Base>
void VFilterDBItem<Base>::SinkAdviseItemRemoveEnd()
{
    // Closes a removal announced with SinkAdviseItemRemove. It names no record, hence the id 0.
    VFilterDBAdvise(*this, VSinkServer::ItemRemoveEnd, 0, m_pRecordset);
}

template <class Base>
void VFilterDBItem<Base>::SinkAdviseItemEdit(qint32 id)
{
    VFilterDBAdvise(*this, VSinkServer::ItemEdit, id, m_pRecordset);
}

template <class Base>
void VFilterDBItem<Base>::SinkAdviseItemReparent(qint32 id)
{
    VFilterDBAdvise(*this, VSinkServer::ItemReparent, id, m_pRecordset);
}

template <class Base>
void VFilterDBItem<Base>::OnSinkItemEdit(qint32 id)
{
    // A record without a node here is ignored before any recordset is opened for it.
    const VFilterNode node = m_idMap.value(id, 0);
    if (!node || !this->GetView())
        return;
    OpenRecordsetGuard guard(this);
    if (guard.Open())
        this->GetView()->SetItemText(node, TextItem(m_pRecordset, m_pRecordset->GetBookmark(id)));
}

// --- hooks ---

template <class Base>
void VFilterDBItem<Base>::OnDataChange()
{
}

template <class Base>
int VFilterDBItem<Base>::OnLoadSelected()
{
    return 0;
}

// Opens nothing by default. An override for an item bound to a database has to store the recordset
// before it returns success, since callers use m_pRecordset right after it.
template <class Base>
int VFilterDBItem<Base>::OpenRecordset()
{
    return m_pRecordset ? 1 : 0;
}

// Nothing to close by default: a recordset given by the caller stays open.
template <class Base>
void VFilterDBItem<Base>::CloseRecordset()
{
}

template <class Base>
void VFilterDBItem<Base>::OnItemSetAttrib(VFilterNode)
{
}

// The template bodies are compiled only here, so a further base class needs a line here and a
// matching extern line in the header.
template class VFilterDBItem<VFilterItem>;
template class VFilterDBItem<VFilterTree>;
