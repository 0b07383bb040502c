/*
 * Drives the page of items assigned to the selected element or type. Edits of the selection read a
 * record from the site, change it through the List methods and hand it back with
 * SetSelectedElemInfo; changes to the other elements of a type are written straight into the
 * site's element list. UpdateSelection rebuilds the tree from the record and stores each list
 * position as item data, by which later commands find the entry. Tree and list therefore have to
 * stay in step after a change.
 */
#include "CTreeSelsPage.h"
#include "CAssignDataSite.h"
#include "CPagesMarkup.h"
#include "PagesTesti_p.h"

#include "VArchiviNames.h"
#include "VArchive.h"
#include "VClipboard.h"
#include "VDataObject.h"
#include "VPrompt.h"
#include "VText.h"

#include <QItemSelectionModel>

namespace {

bool ask(const QString &text, unsigned buttons, int yes)
{
    return VPrompt::Current().MessageBox(text, buttons | VPrompt::MB_ICONQUESTION) == yes;
}

} // namespace

CTreeSelsPage::CTreeSelsPage(CAssignDataSite *site, unsigned format, QObject *parent)
    : QObject(parent)
    , m_pSite(site)
    , m_nFormat(format)
{
    connect(m_model.GetSelectionModel(), &QItemSelectionModel::currentChanged, this, &CTreeSelsPage::OnCaretChanged);
    // The set of chosen items can change while the caret stays, and the state of IdAggiungi
    // depends on it.
    connect(m_model.GetSelectionModel(), &QItemSelectionModel::selectionChanged, this, &CTreeSelsPage::OnCaretChanged);
}

CTreeSelsPage::~CTreeSelsPage() = default;

void CTreeSelsPage::SetEnabled(int control, bool enable)
{
    // A control not set before counts as disabled. Without this test each refresh would emit
    // controlsChanged even for unchanged states.
    if (m_enabled.value(control, false) == enable)
        return;
    m_enabled.insert(control, enable);
    emit controlsChanged();
}

void CTreeSelsPage::SetCheck(int control, int check)
{
    if (m_checks.value(control, 0) == check)
        return;
    m_checks.insert(control, check);
    emit controlsChanged();
}

bool CTreeSelsPage::GetRecord(CQrzElemInfo &record, int &kind) const
{
    // Gives kind a defined value even when there is no site.
    kind = 0;
    return m_pSite && m_pSite->GetAssignTarget(record, kind);
}

void CTreeSelsPage::UpdateSelection()
{
    m_model.ClearChosen();
    m_model.DeleteAllItems();
    CQrzElemInfo record;
    int kind = 0;
    if (GetRecord(record, kind)) {
        // The list position becomes the item data, which OnCaretChanged, OnShowInBD and OnAggiungi
        // turn back into an entry.
        for (int i = 0; i < ListCount(record); ++i)
            m_model.InsertItem(0, ListText(record, i), ListImage(record, i), i);
        const bool element = kind == CAssignDataSite::KindElemento;
        SetEnabled(IdShowInBD, m_model.GetCaretItem() != 0);
        // Inheriting and applying are offered for an element only; for another kind the list is
        // still shown.
        SetEnabled(IdUsaTipo, element);
        SetCheck(IdUsaTipo, Inherit(record) ? 1 : 0);
        SetEnabled(IdApplica, element);
    } else {
        SetEnabled(IdShowInBD, false);
        SetEnabled(IdUsaTipo, false);
        SetEnabled(IdApplica, false);
    }
    // The chosen items were cleared above, so there is nothing to add until the selection changes.
    SetEnabled(IdAggiungi, false);
}

void CTreeSelsPage::OnCaretChanged()
{
    const int item = m_model.GetCaretItem();
    CQrzElemInfo record;
    int kind = 0;
    if (!GetRecord(record, kind))
        return;
    const int i = int(m_model.GetItemData(item));
    // The record is read anew, so the stored position is checked against the present list.
    if (item && i >= 0 && i < ListCount(record)) {
        using namespace PagesTesti;
        QString body;
        const qint32 archivio = ListArchive(record, i);
        if (archivio != 0) {
            const quint8 bank = ListBank(record, i);
            body += QStringLiteral("<Bold>") + CPagesMarkup::Escape(m_pSite->GetBancaDatiName(bank)) + QStringLiteral("</Bold>");
            if (VdbDatabase *database = m_pSite->GetBancaDatiDatabase(bank)) {
                const QString path = VArchiviShownPath(VArchiviPathName(database, archivio, 0));
                if (!path.isEmpty())
                    body += QStringLiteral("<LineBreak/>") + CPagesMarkup::Block(Testo(LabelArchivio), CPagesMarkup::Escape(path));
            }
        }
        body += QStringLiteral("<LineBreak/>") + CPagesMarkup::Block(Testo(ItemLabel()), CPagesMarkup::Lines(ListText(record, i)));
        m_pSite->ShowMarkupDetails(Testo(DetailsTitle()), body);
    }
    SetEnabled(IdShowInBD, item != 0);
    SetEnabled(IdAggiungi, !m_model.GetChosenItems().isEmpty() && kind == CAssignDataSite::KindElemento);
}

void CTreeSelsPage::OnShowInBD()
{
    const int item = m_model.GetCaretItem();
    CQrzElemInfo record;
    int kind = 0;
    if (!item || !GetRecord(record, kind))
        return;
    const int i = int(m_model.GetItemData(item));
    if (i >= 0 && i < ListCount(record))
        GoTo(record, i);
}

void CTreeSelsPage::OnUsaTipo(int check)
{
    // Shown before the question is asked; a refusal sets it back, so a box just checked ends up
    // cleared.
    SetCheck(IdUsaTipo, check);
    if (!ask(PagesTesti::Testo(UsaTipoText(check != 0)), VPrompt::MB_YESNO, VPrompt::IDYES)) {
        SetCheck(IdUsaTipo, check ? 0 : 1);
        return;
    }
    CQrzElemInfo record;
    int kind = 0;
    if (GetRecord(record, kind) && kind == CAssignDataSite::KindElemento) {
        Inherit(record) = check ? 1 : 0;
        m_pSite->SetSelectedElemInfo(record);
    }
}

void CTreeSelsPage::OnContextMenu(int item, int command)
{
    using namespace PagesTesti;
    CQrzElemInfo record;
    int kind = 0;
    if (!m_pSite || !m_pSite->GetSelectedElemInfo(record, kind) || !m_model.IsItem(item))
        return;
    // The tree position equals the list index, as UpdateSelection inserts the entries under the
    // root in list order.
    const int i = m_model.GetPosition(item);
    if (command == CmdElimina && i >= 0 && i < ListCount(record)) {
        if (ask(Testo(EliminaElemento).arg(VLimitString(ListText(record, i), 255)), VPrompt::MB_OKCANCEL, VPrompt::IDOK)) {
            // Entry and tree item go together. Deleting B from A, B, C moves C from position 2 to
            // 1, so its item data has to become 1.
            ListRemove(record, i);
            m_model.DeleteItem(item);
            // The items that followed take positions one lower.
            for (int next = m_model.GetChildItem(0); next; next = m_model.GetNextSiblingItem(next))
                m_model.SetItemData(next, m_model.GetPosition(next));
        }
    } else if (command == CmdEliminaTutti) {
        if (ask(Testo(EliminaTutti), VPrompt::MB_OKCANCEL, VPrompt::IDOK)) {
            ListClear(record);
            m_model.DeleteAllItems();
        }
    }
    m_pSite->SetSelectedElemInfo(record);
    SetEnabled(IdShowInBD, m_model.GetCaretItem() != 0);
}

QList<int> CTreeSelsPage::TargetsOf(const CQrzElemInfo &source) const
{
    QList<int> targets;
    const QList<CQrzElemInfo> &elementi = m_pSite->GetElementi();
    for (int i = 0; i < elementi.size(); ++i) {
        const CQrzElemInfo &elem = elementi.at(i);
        // The source itself and elements not visible in the site are left out. Callers refuse an
        // empty typeKey, which would otherwise match the other elements without a type.
        if (m_pSite->IsElemVisible(i) && elem.typeKey == source.typeKey && elem.elemKey != source.elemKey)
            targets << i;
    }
    return targets;
}

void CTreeSelsPage::OnApplica()
{
    CQrzElemInfo record;
    int kind = 0;
    if (!GetRecord(record, kind) || kind != CAssignDataSite::KindElemento || record.typeKey.isEmpty())
        return;
    if (!ask(PagesTesti::Testo(PagesTesti::ApplicaTipo), VPrompt::MB_YESNO, VPrompt::IDYES))
        return;
    QList<CQrzElemInfo> &elementi = m_pSite->GetElementi();
    for (const int i : TargetsOf(record)) {
        Inherit(elementi[i]) = Inherit(record);
        // Replaces the whole list, so an empty source list empties those of the targets.
        ListCopy(elementi[i], record);
    }
    // The elements were changed in place, without SetSelectedElemInfo, so page and element tree
    // are refreshed here.
    UpdateSelection();
    m_pSite->InvalidateElemTree();
}

void CTreeSelsPage::OnAggiungi()
{
    const QList<int> chosen = m_model.GetChosenItems();
    CQrzElemInfo record;
    int kind = 0;
    if (chosen.isEmpty() || !GetRecord(record, kind) || kind != CAssignDataSite::KindElemento || record.typeKey.isEmpty())
        return;
    if (!ask(PagesTesti::Testo(PagesTesti::AggiungiTipo), VPrompt::MB_YESNO, VPrompt::IDYES))
        return;
    QList<CQrzElemInfo> &elementi = m_pSite->GetElementi();
    for (const int t : TargetsOf(record)) {
        CQrzElemInfo &target = elementi[t];
        for (const int item : chosen) {
            const int i = int(m_model.GetItemData(item));
            if (i < 0 || i >= ListCount(record))
                continue;
            const QString code = ListCode(record, i);
            // An entry with the same code is replaced, not doubled: target P, Q with chosen P
            // becomes Q, P. Counting down keeps the indexes still to be visited valid after a
            // removal.
            for (int j = ListCount(target) - 1; j >= 0; --j)
                if (ListCode(target, j) == code)
                    ListRemove(target, j);
            ListAppend(target, record, i);
            Inherit(target) = Inherit(record);
        }
    }
    UpdateSelection();
    m_pSite->InvalidateElemTree();
}

int CTreeSelsPage::DragEnterEffect(bool control)
{
    return control ? VClipboard::DROPEFFECT_MOVE : VClipboard::DROPEFFECT_COPY;
}

int CTreeSelsPage::DragOverEffect(bool shift)
{
    return shift ? VClipboard::DROPEFFECT_MOVE : VClipboard::DROPEFFECT_COPY;
}

void CTreeSelsPage::OnDragOver(int item)
{
    if (m_model.IsItem(item))
        m_model.Expand(item);
    // OnDrop reads this item back as the drop position; 0 means none.
    m_model.SetDropHiliteItem(item);
}

void CTreeSelsPage::OnDragLeave()
{
    m_model.SetDropHiliteItem(0);
}

int CTreeSelsPage::OnDrop(VDataObject &data, int effect)
{
    const int dropItem = m_model.GetDropHiliteItem();
    if (data.IsDataAvailable(m_nFormat)) {
        CQrzElemInfo record;
        int kind = 0;
        const bool ok = GetRecord(record, kind);
        const bool copy = effect == VClipboard::DROPEFFECT_COPY;
        // Moving overwrites existing entries, so it needs an item to start at; copying without one
        // appends.
        const bool move = effect == VClipboard::DROPEFFECT_MOVE && dropItem != 0;
        VArchive *ar = data.OpenData(m_nFormat);
        // Dropped on a group, the items would go nowhere: the user is told.
        if (!ok)
            CAssignDataSite::SayNoAssignTarget();
        if (ar && ok && (copy || move)) {
            try {
                // SetSelectedElemInfo follows only after the whole drop has been read, so a
                // VException while reading skips it and the rebuild of the tree.
                ReadDrop(*ar, record, dropItem ? m_model.GetPosition(dropItem) : -1, copy);
                m_pSite->SetSelectedElemInfo(record);
                UpdateSelection();
            } catch (const VException &e) {
                e.ReportError();
            }
        }
    }
    // Also reached when the format is not available or reading failed, so the highlight does not
    // remain.
    m_model.SetDropHiliteItem(0);
    return 0;
}
