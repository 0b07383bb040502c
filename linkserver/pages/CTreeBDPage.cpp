/*
 * Keeps one archive open and shows its records as a tree model. OpenArchivio closes the previous
 * archive, opens the new one, lets the derived page take its tree and calls FillTree, which also
 * serves later filter changes. FillTree asks the derived page whether a filter applies, has it
 * mark the matches and then walks the recordset in InsertItems. Tree items carry their record id
 * as item data; caret changes and drags go back through that id to the recordset, while m_codes
 * finds an item by its internal code.
 */
#include "CTreeBDPage.h"
#include "CAssignDataSite.h"
#include "CPagesRecords.h"

#include "VArchive.h"
#include "VClipboard.h"
#include "VDataSource.h"
#include "VGuid.h"
#include "VProgress.h"
#include "VdbRecordset.h"

#include <QHash>
#include <QItemSelectionModel>

#include <vector>

CTreeBDPage::CTreeBDPage(CAssignDataSite *site, int family, unsigned format, QObject *parent)
    : QObject(parent)
    , m_pSite(site)
    , m_nFamily(family)
    , m_nFormat(format)
{
    connect(m_model.GetSelectionModel(), &QItemSelectionModel::currentChanged, this, &CTreeBDPage::OnCaretChanged);
}

CTreeBDPage::~CTreeBDPage()
{
    // The derived page is gone: only the archive object is left to free.
    if (m_pArchivio) {
        // CloseArchivio cannot be called here, since it calls a method that is pure virtual in
        // this class; a destructor must also let no exception out.
        try {
            m_pArchivio->Close();
        } catch (const VException &) {
        }
    }
}

QString CTreeBDPage::GuidText(const QUuid &code)
{
    return code.isNull() ? QString() : VGuid::ToString(code);
}

const VFilterItemData *CTreeBDPage::Applied(int item) const
{
    return m_pSite ? m_pSite->GetAppliedFilter(m_nFamily, item) : nullptr;
}

int CTreeBDPage::OpenArchivio(quint8 bancaDati, long idArchivio)
{
    if (m_pArchivio && m_nBancaDati == bancaDati && m_pArchivio->GetId() == idArchivio) {
        if (m_pSite)
            m_pSite->ShowFilterView(m_nFamily);
        return 1;
    }
    try {
        // The old archive goes first, so an unknown database or a refused opening leaves the page
        // empty and not on the former archive.
        CloseArchivio();
        VdbDatabase *database = m_pSite ? m_pSite->GetBancaDatiDatabase(bancaDati) : nullptr;
        if (!database)
            return 1;
        m_pArchivio = NewArchivio();
        m_nBancaDati = bancaDati;
        if (!m_pArchivio->Open(database, idArchivio, 1)) {
            m_pArchivio.reset();
            return 1;
        }
        // An archive of another family is closed again. OnArchivioClosed runs in both cases, so
        // the derived page keeps no pointer into it.
        if (m_pArchivio->GetMainType() != m_nFamily || !OnArchivioOpened()) {
            OnArchivioClosed();
            m_pArchivio->Close();
            m_pArchivio.reset();
            return 1;
        }
        FillTree();
    } catch (const VException &e) {
        e.ReportError();
        return 0;
    }
    return 1;
}

void CTreeBDPage::CloseArchivio()
{
    m_model.DeleteAllItems();
    m_codes.clear();
    if (!m_pArchivio)
        return;
    try {
        // The derived page drops its tree pointer before the archive it was taken from is closed.
        OnArchivioClosed();
        m_pArchivio->Close();
    } catch (const VException &) {
        // Nothing of a reference archive waits to be saved.
    }
    m_pArchivio.reset();
}

void CTreeBDPage::ProgressRange(qint64 upper)
{
    if (VProgress *progress = m_pSite ? m_pSite->GetProgress() : nullptr) {
        progress->SetRange(0, upper);
        progress->SetPos(0);
    }
}

void CTreeBDPage::ProgressStep()
{
    if (VProgress *progress = m_pSite ? m_pSite->GetProgress() : nullptr)
        progress->SetPos(progress->GetPos() + 1);
}

void CTreeBDPage::FillTree()
{
    m_codes.clear();
    m_model.DeleteAllItems();
    if (!m_pArchivio || !HasTree())
        return;
    if (m_pSite)
        m_pSite->ShowProgress(true);
    try {
        VdbRecordset *tree = GetTree();
        ProgressRange(tree->GetCount());
        // The pane is filled before IsFiltered reads which filters apply.
        if (m_pSite)
            m_pSite->FillFilterView(m_nFamily);
        const bool filtered = IsFiltered();
        bool show = !filtered;
        if (filtered) {
            // Two passes: MarkFiltered steps once per record, and InsertItems at most once more
            // for each.
            ProgressRange(2 * qint64(tree->GetCount()));
            show = MarkFiltered();
        }
        if (show)
            InsertItems(filtered);
    } catch (const VException &e) {
        e.ReportError();
    }
    if (m_pSite)
        m_pSite->ShowProgress(false);
}

void CTreeBDPage::InsertItems(bool filtered)
{
    VdbRecordset &tree = *GetTree();
    // A stack of pending sibling chains rather than recursion: trees can
    // be deep. Parents are found by record id.
    QHash<long, int> handles;
    std::vector<VdbBookmark> stack;
    if (!tree.GetFirst().IsNull())
        stack.push_back(tree.GetFirst());
    while (!stack.empty()) {
        const VdbBookmark first = stack.back();
        stack.pop_back();
        const VdbBookmark parent = tree.GetParent(first);
        // A chain is pushed only after its parent was inserted, so the handle is known; a chain
        // without a parent goes under the root, item 0.
        const int parentItem = parent.IsNull() ? 0 : handles.value(tree.GetId(parent), 0);
        for (VdbBookmark bm = first; !bm.IsNull(); bm = tree.GetNext(bm)) {
            ProgressStep();
            // Skipping a record also skips everything below it, which is why MarkFiltered must
            // select the ancestors of a match.
            if (filtered && !tree.IsSelected(bm))
                continue;
            const long id = tree.GetId(bm);
            // The derived page may read fields of the current record in the calls below.
            tree.MoveBookmark(bm);
            QString text;
            try {
                text = ItemText(id);
            } catch (const VException &) {
                // The item goes in without its text.
            }
            const int item = m_model.InsertItem(parentItem, text, ItemImage(id), id);
            handles.insert(id, item);
            const QString code = ItemCode(id);
            // Stored in upper case to suit FindItem. If a code occurs twice, the item inserted
            // last is the one found.
            if (!code.isEmpty())
                m_codes.insert(code.toUpper(), item);
            const VdbBookmark child = tree.GetFirstChild(bm);
            if (!child.IsNull())
                stack.push_back(child);
        }
    }
}

int CTreeBDPage::SelectItem(const QString &codeInternal)
{
    const int item = FindItem(codeInternal);
    if (!item)
        return 0;
    m_model.SelectItem(item);
    return 1;
}

void CTreeBDPage::OnCaretChanged()
{
    const int item = m_model.GetCaretItem();
    const long id = long(m_model.GetItemData(item));
    // Record id 0 counts as no record, and an id without a bookmark in the tree is ignored.
    if (!item || id == 0 || !m_pArchivio || !HasTree() || GetTree()->GetBookmark(id).IsNull() || !m_pSite)
        return;
    try {
        m_pSite->ShowMarkupDetails(DetailsTitle(), Details(id));
    } catch (const VException &e) {
        e.ReportError();
    }
}

int CTreeBDPage::FillDragData(VDataSource &data, long recordId)
{
    int result = 1;
    VArchive &ar = data.GetArchive();
    try {
        if (m_pArchivio && HasTree() && !GetTree()->GetBookmark(recordId).IsNull()) {
            GetTree()->MoveBookmark(GetTree()->GetBookmark(recordId));
            WriteRecord(ar, recordId);
        }
    } catch (const VException &) {
        result = 0;
    }
    // Both calls run after a failed write as well, so the data is closed on either outcome; only
    // the result tells them apart.
    CPagesRecords::WriteEnd(ar);
    data.CloseData(m_nFormat);
    return result;
}

int CTreeBDPage::BeginDrag(int item, bool rightButton)
{
    if (!m_model.IsItem(item))
        return 0;
    VDataSource data;
    if (!FillDragData(data, long(m_model.GetItemData(item))))
        return 0;
    return data.DoDragDrop(rightButton ? VClipboard::DROPEFFECT_MOVE : VClipboard::DROPEFFECT_COPY);
}
