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


bool VFilterDBTree::PlaceAt(VFilterNode target, VdbBookmark &targetBookmark, qint32 &after, qint32 &parent)
{
    // Turns a target node into the pair of ids a record is inserted by. With siblings 4, 7 and 9
    // under record 2, target 7 gives after 4 and parent 2, so the newcomer takes the place of 7.
    // Target 4 gives after 0 and parent 2, the first place under 2.
    VdbRecordset *rs = m_pRecordset;
    const qint32 targetId = GetIdItem(target);
    targetBookmark = IsTopOrNull(target) ? VdbBookmark() : rs->GetBookmark(targetId);
    if (targetBookmark.IsNull()) {
        const VdbBookmark last = rs->GetLast();
        parent = 0;
        after = last.IsNull() ? 0 : qint32(rs->GetId(last));
        return true;
    }
    // With run 0 AddItem only answers whether the place is allowed. A subclass that refuses
    // insertion at the target can still accept it as a child, which the next test tries.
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
        // The null bookmark tells CopyData that the place is not in front of an existing row.
        targetBookmark = VdbBookmark();
        return true;
    }
    VFilterDBMessage(15405);
    return false;
}

qint32 VFilterDBTree::CopyData(VDataObject &data, VFilterNode node, int move, int &handled)
{
    // There are two ways through: a move within this filter's own recordset re-parents the record
    // and sets handled, while anything else is copied by the wizard and leaves handled at 0. The
    // result is the id of the record moved or copied, or 0 when nothing was done.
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
                // A record cannot go beneath itself. When 3 is dropped on 8, whose parent is 5,
                // whose parent is 3, the climb visits 8, 5 and 3 and refuses the move there.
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
                // A record cannot be placed after itself. With 4, 7 and 9 in a row and 9 the last,
                // dropping 9 on no record gives after 9, which is corrected to 7. Dropping 7 on 9
                // also gives after 7, but that is where it stands, so nothing is done.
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
                        // The own tree is updated first, then the other windows are told.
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
                // The wizard is shown only for a copy, and only while its state is on; otherwise
                // the copying starts at once. Cancelling it leaves the result at 0.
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
    // The two flags say which objects were created for this call and must be closed and deleted
    // here; others belong to someone else. The recordset goes before its database.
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
    // The caller owns the wizard; CopyData holds it in a unique_ptr.
    return new VFilterDBTreeCopyWizard(this);
}

bool VFilterDBTree::PlaceRecords(VFilterNode target, qint32 &after, qint32 &parent)
{
    VdbBookmark targetRow;
    return PlaceAt(target, targetRow, after, parent);
}
