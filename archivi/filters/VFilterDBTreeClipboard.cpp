// How records travel into and out of a database tree filter: copy and
// paste, drag and drop (moved in place, or copied through the record copy
// wizard, also from another database) and the restore out of the recycle bin.
#include "VArchive.h"
#include "VClipboard.h"
#include "VDataObject.h"
#include "VDataSource.h"
#include "VException.h"
#include "VFilterDBTree.h"
#include "VFilterDBRecords_p.h"
#include "VFilterDBTreeCopyWizard.h"
#include "VFilterStrings_p.h"
#include "VProgress.h"
#include "VPrompt.h"
#include "VWizard.h"
#include "VdbColumn.h"
#include "VdbDatabase.h"
#include "VdbRecordset.h"
#include <memory>
#include <vector>


void VFilterDBTree::SerializeItem(VDataSource &source, qint32 id)
{
    VFilterDBWriteReference(source.GetArchive(), m_pDatabase, m_pRecordset, id);
}

int VFilterDBTree::DeserializeItem(VDataObject &data, QString &identity, qint32 &archiveId, qint32 &id)
{
    return VFilterDBReadReference(data, GetClipFormat(), identity, archiveId, id);
}

int VFilterDBTree::CopyItem(VFilterNode node, int run)
{
    VFilterItemHost *view = GetView();
    if (!GetClipFormat() || IsTopOrNull(node) || !view)
        return 0;
    if (!run)
        return 1;
    VFilterDBTreeOpenRecordset guard(this);
    guard.Open();
    return VFilterDBCopy(*this, node, GetClipFormat());
}

int VFilterDBTree::PasteItem(VFilterNode node, int run)
{
    VFilterItemHost *view = GetView();
    if (!GetClipFormat() || IsTopOrNull(node) || !view || !IsEditable() || IsReadOnly() ||
        !VClipboard::IsFormatAvailable(GetClipFormat()))
        return 0;
    if (!run)
        return 1;
    return VFilterDBPaste(*this, node);
}

int VFilterDBTree::OnDragOver(VDataObject &data, VFilterNode node)
{
    if (!node)
        return 0;
    const bool writable = IsEditable() && !IsReadOnly();
    if (writable && GetClipFormat() && data.IsDataAvailable(GetClipFormat()))
        return VClipboard::DROPEFFECT_COPY;
    if (writable && m_nRecycledFormat && data.IsDataAvailable(m_nRecycledFormat))
        return VClipboard::DROPEFFECT_COPY;
    return VFilterTree::OnDragOver(data, node);
}

int VFilterDBTree::OnDropEx(VDataObject &data, int effect, int dropList, VFilterNode node)
{
    VFilterItemHost *view = GetView();
    const bool writable = IsEditable() && !IsReadOnly();
    if (view && writable && GetClipFormat() && data.IsDataAvailable(GetClipFormat())) {
        return VFilterDBDropRecord(*this, data, dropList, node);
    }
    if (view && writable && m_nRecycledFormat && data.IsDataAvailable(m_nRecycledFormat))
        return RestoreRecycled(data, dropList, node);
    return VFilterTree::OnDropEx(data, effect, dropList, node);
}

bool VFilterDBTree::PlaceAt(VFilterNode target, VdbBookmark &targetBookmark, qint32 &after, qint32 &parent)
{
    VdbRecordset *rs = m_pRecordset;
    const qint32 targetId = GetIdItem(target);
    targetBookmark = IsTopOrNull(target) ? VdbBookmark() : rs->GetBookmark(targetId);
    if (targetBookmark.IsNull()) {
        const VdbBookmark last = rs->GetLast();
        parent = 0;
        after = last.IsNull() ? 0 : qint32(rs->GetId(last));
        return true;
    }
    if (AddItem(target, AddAt, 0)) {
        const VdbBookmark up = rs->GetParent(targetBookmark);
        const VdbBookmark prev = rs->GetPrev(targetBookmark);
        parent = up.IsNull() ? 0 : qint32(rs->GetId(up));
        after = prev.IsNull() ? 0 : qint32(rs->GetId(prev));
        return true;
    }
    if (AddItem(target, AddLast, 0)) {
        parent = targetId;
        after = 0;
        targetBookmark = VdbBookmark();
        return true;
    }
    VFilterDBMessage(15405);
    return false;
}

int VFilterDBTree::GetSourceRecordset(VDataObject &data, VdbDatabase *&database, int &newDatabase,
                                      VdbRecordset *&recordset, int &newRecordset, qint32 &id)
{
    database = nullptr;
    recordset = nullptr;
    newDatabase = 0;
    newRecordset = 0;
    id = 0;
    QString identity;
    qint32 archive = 0;
    if (!DeserializeItem(data, identity, archive, id))
        return 0;
    return VFilterDBSource(m_pRecordset, identity, archive, database, recordset, newRecordset);
}

qint32 VFilterDBTree::CopyData(VDataObject &data, VFilterNode node, int move, int &handled)
{
    handled = 0;
    VFilterItemHost *view = GetView();
    if (!view || !GetClipFormat() || !IsEditable() || IsReadOnly() || !data.IsDataAvailable(GetClipFormat()))
        return 0;
    view->BeginWait();
    VFilterDBTreeOpenRecordset guard(this);
    VdbDatabase *sourceDatabase = nullptr;
    VdbRecordset *sourceRecordset = nullptr;
    int newDatabase = 0;
    int newRecordset = 0;
    qint32 result = 0;
    try {
        qint32 sourceId = 0;
        if (guard.Open() &&
            GetSourceRecordset(data, sourceDatabase, newDatabase, sourceRecordset, newRecordset, sourceId)) {
            VdbRecordset *rs = m_pRecordset;
            const VdbBookmark sourceRow = sourceRecordset->GetBookmark(sourceId);
            const bool inPlace = move && sourceRecordset == rs;
            const qint32 targetId = GetIdItem(node);
            bool go = !sourceRow.IsNull();
            if (go && inPlace && targetId && !IsTopOrNull(node)) {
                for (VdbBookmark b = rs->GetBookmark(targetId); !b.IsNull(); b = rs->GetParent(b))
                    if (rs->GetId(b) == sourceId) {
                        VFilterDBMessage(15409);
                        go = false;
                        break;
                    }
            }
            VdbBookmark targetRow;
            qint32 after = 0;
            qint32 parent = 0;
            if (go)
                go = PlaceAt(node, targetRow, after, parent);
            if (go && inPlace) {
                if (targetRow.IsNull() && after == sourceId) {
                    const VdbBookmark prev = rs->GetPrev(sourceRow);
                    after = prev.IsNull() ? 0 : qint32(rs->GetId(prev));
                } else if (!targetRow.IsNull() && after == sourceId) {
                    go = false; // already there
                }
                if (go) {
                    if (!rs->ReParent(sourceId, after, parent)) {
                        VFilterDBMessage(15468);
                    } else {
                        OnSinkItemReparent(sourceId);
                        SinkAdviseItemReparent(sourceId);
                        result = sourceId;
                        handled = 1;
                    }
                }
            } else if (go) {
                // The record with its subtree, through the copy wizard.
                sourceRecordset->ResetSelect();
                sourceRecordset->SetSelected(sourceRow);
                sourceRecordset->AnalizeSelect(2);
                std::unique_ptr<VFilterDBTreeCopyWizard> wizard(GetCopyWizard());
                wizard->LoadData(sourceRecordset);
                if (move || !WizardGetState() || wizard->DoModal()) {
                    std::unique_ptr<VProgress> progress = VProgress::Create();
                    progress->SetTitle(VFilterString(15466));
                    progress->SetRange(0, 100);
                    if (wizard->Copy(rs, after, parent, progress.get()) > 0)
                        result = wizard->GetIdFirstItemCopyed();
                    if (result) {
                        AddTreeItem(result, true);
                        SinkAdviseItemAdd(result);
                    }
                }
            }
        }
    } catch (const VException &e) {
        e.ReportError();
    }
    if (newRecordset) {
        sourceRecordset->Close();
        delete sourceRecordset;
    }
    if (newDatabase) {
        sourceDatabase->Close();
        delete sourceDatabase;
    }
    guard.Close();
    view->EndWait();
    return result;
}

VFilterDBTreeCopyWizard *VFilterDBTree::GetCopyWizard()
{
    return new VFilterDBTreeCopyWizard(this);
}

int VFilterDBTree::RestoreRecycled(VDataObject &data, int dropList, VFilterNode node)
{
    VFilterItemHost *view = GetView();
    view->SetDropHighlight(0);
    if (!node)
        return 0;
    const int chosen = view->AskDropEffect(dropList);
    VArchive *ar = data.OpenData(m_nRecycledFormat);
    if (!chosen || !ar)
        return 0;
    VFilterDBTreeOpenRecordset guard(this);
    try {
        if (!guard.Open())
            return 0;
        VdbBookmark targetRow;
        qint32 after = 0;
        qint32 parent = 0;
        if (!PlaceAt(node, targetRow, after, parent))
            return 0;
        const QString identity = VFilterDBReadDatabase(*ar);
        qint32 archive = 0;
        *ar >> archive;
        VdbDatabase *own = m_pRecordset->GetDatabase();
        if (!own || !own->HasIdentity(identity) || archive != m_pRecordset->GetArchiveDefault()) {
            VFilterDBMessage(15406);
            return 0;
        }
        for (;;) {
            qint32 recycled = 0;
            *ar >> recycled;
            if (!recycled)
                break;
            if (const qint32 id = qint32(m_pRecordset->RecycledRestore(recycled, 0, after, parent))) {
                AddTreeItem(id, true);
                SinkAdviseItemAdd(id);
            }
        }
        OnDataChange();
        return chosen;
    } catch (const VException &e) {
        e.ReportError();
        return 0;
    }
}
