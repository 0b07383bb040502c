/*
 * Keeps the state of the assigned-articles page and carries out its commands. Each command first
 * fetches a copy of the selected record from the site, so a change reaches the model only when it
 * is written back through the site's setter, its element list or its type map. The two bulk
 * commands pick their targets among the visible elements, then pass every article through one
 * check that evaluates it with the target's own parameters. Control states live in two hashes, and
 * a real change in either emits controlsChanged.
 */
#include "CArticoliSelsPage.h"
#include "CAssignDataSite.h"
#include "PagesTesti_p.h"

#include "CElemQtaParser.h"

#include "VNumberInfo.h"
#include "VParserException.h"
#include "VParserString.h"
#include "VPrompt.h"

#include <QMap>

namespace {

bool askYesNo(int text)
{
    return VPrompt::Current().MessageBox(PagesTesti::Testo(text), VPrompt::MB_YESNO | VPrompt::MB_ICONQUESTION)
           == VPrompt::IDYES;
}

// The id of the element's category: that of the last entry of its list.
bool lastCategory(const CQrzElemInfo &elem, qint32 &id)
{
    if (elem.revitCats.isEmpty())
        return false;
    id = elem.revitCats.constLast().id;
    return true;
}

} // namespace

CArticoliSelsPage::CArticoliSelsPage(CAssignDataSite *site, QObject *parent)
    : QObject(parent)
    , m_pSite(site)
    , m_grid(site)
{
    m_grid.SetPage(this);
}

CArticoliSelsPage::~CArticoliSelsPage()
{
    // Members are destroyed in reverse order, so m_checks and m_enabled are already gone when
    // m_grid goes. Clearing the page here keeps the grid from reaching them through it.
    m_grid.SetPage(nullptr);
}

void CArticoliSelsPage::SetEnabled(int control, bool enable)
{
    // A control not yet stored counts as disabled, as in IsEnabled, so disabling it the first time
    // neither stores nor signals anything.
    if (m_enabled.value(control, false) == enable)
        return;
    m_enabled.insert(control, enable);
    emit controlsChanged();
}

void CArticoliSelsPage::SetCheck(int control, int check)
{
    if (m_checks.value(control, 0) == check)
        return;
    m_checks.insert(control, check);
    emit controlsChanged();
}

void CArticoliSelsPage::UpdateSelection()
{
    CQrzElemInfo record;
    int kind = 0;
    const bool ok = m_pSite && m_pSite->GetSelectedElemInfo(record, kind);
    SetEnabled(IdShowInBD, false);
    if (ok && (kind == CAssignDataSite::KindElemento || kind == CAssignDataSite::KindTipo)) {
        const bool element = kind == CAssignDataSite::KindElemento;
        SetEnabled(IdUsaTipo, element);
        SetCheck(IdUsaTipo, record.inheritArt ? 1 : 0);
        SetEnabled(IdApplica, true);
        SetEnabled(IdNascondiImporto, element);
        // For a type the amount is forced hidden and the box is locked; for an element it starts
        // out shown. A choice made through OnNascondiImporto therefore lasts only until the next
        // call of this method.
        SetCheck(IdNascondiImporto, element ? 0 : 1);
        m_grid.SetHideImporto(element ? 0 : 1);
    } else {
        SetEnabled(IdUsaTipo, false);
        SetCheck(IdUsaTipo, 0);
        SetEnabled(IdApplica, false);
        SetEnabled(IdNascondiImporto, false);
    }
    SetEnabled(IdAggiungi, false);
    m_grid.UpdateRowsState();
}

void CArticoliSelsPage::OnShowInBD()
{
    CQrzElemInfo record;
    int kind = 0;
    if (!m_pSite || !m_pSite->GetSelectedElemInfo(record, kind))
        return;
    const int row = m_grid.GetFocusRow();
    // Grid rows count from 1 and artInfos from 0: with three articles, rows 1 to 3 map to indexes
    // 0 to 2, and anything else is ignored.
    if (row > 0 && row != VGridCore::rowNone && row <= record.artInfos.size())
        m_pSite->ShowArtInBD(record.artInfos.at(row - 1));
}

void CArticoliSelsPage::OnUsaTipo(int check)
{
    // Stored before the question so that a No is a real change back: SetCheck then emits
    // controlsChanged and the window can restore its box. Without this the old value would compare
    // equal and no signal would go out.
    SetCheck(IdUsaTipo, check);
    if (!askYesNo(check ? PagesTesti::ArtUsaTipoSi : PagesTesti::ArtUsaTipoNo)) {
        SetCheck(IdUsaTipo, check ? 0 : 1);
        return;
    }
    CQrzElemInfo record;
    int kind = 0;
    if (m_pSite && m_pSite->GetSelectedElemInfo(record, kind) && kind == CAssignDataSite::KindElemento) {
        record.inheritArt = check ? 1 : 0;
        m_pSite->SetSelectedElemInfo(record);
    }
}

void CArticoliSelsPage::OnNascondiImporto(int check)
{
    SetCheck(IdNascondiImporto, check);
    m_grid.SetHideImporto(check);
    m_grid.UpdateRowsState();
}

// Needs a non-null m_pSite, which both callers test first. The indexes refer to GetElementi() and
// hold only while that list keeps its order and size.
QList<int> CArticoliSelsPage::TargetsOf(const CQrzElemInfo &source) const
{
    QList<int> targets;
    qint32 category = 0;
    const bool byType = !source.typeKey.isEmpty();
    // An element without type and without category has nothing to share.
    if (!byType && !lastCategory(source, category))
        return targets;
    const QList<CQrzElemInfo> &elementi = m_pSite->GetElementi();
    for (int i = 0; i < elementi.size(); ++i) {
        const CQrzElemInfo &elem = elementi.at(i);
        if (!m_pSite->IsElemVisible(i) || elem.elemKey == source.elemKey)
            continue;
        // A type key takes precedence: the category is compared only when the source has no type,
        // and then only the last category of each element counts.
        if (byType) {
            if (elem.typeKey != source.typeKey)
                continue;
        } else {
            qint32 other = 0;
            if (!lastCategory(elem, other) || other != category)
                continue;
        }
        targets << i;
    }
    return targets;
}

void CArticoliSelsPage::OnApplica()
{
    using namespace PagesTesti;
    CQrzElemInfo record;
    int kind = 0;
    if (!m_pSite || !m_pSite->GetSelectedElemInfo(record, kind))
        return;
    if (kind == CAssignDataSite::KindElemento) {
        if (!askYesNo(record.typeKey.isEmpty() ? ApplicaCategoria : ApplicaTipo))
            return;
        QList<CQrzElemInfo> &elementi = m_pSite->GetElementi();
        for (const int i : TargetsOf(record))
            SetArticoliOfElem(elementi[i], record);
        m_pSite->InvalidateElemTree();
    } else if (kind == CAssignDataSite::KindTipo) {
        if (!askYesNo(ApplicaFamiglia))
            return;
        CAssignDataSite::TypeMap &tipi = m_pSite->GetTipi();
        const QList<CQrzElemInfo> &elementi = m_pSite->GetElementi();
        // Collects copies of the types in the selected type's family that have at least one
        // visible element. Five visible elements of one type give one entry, and a type with no
        // visible element is left alone.
        QMap<QString, CQrzElemInfo> types;
        for (int i = 0; i < elementi.size(); ++i) {
            const CQrzElemInfo &elem = elementi.at(i);
            if (!m_pSite->IsElemVisible(i) || elem.typeKey.isEmpty() || types.contains(elem.typeKey))
                continue;
            auto it = tipi.constFind(elem.typeKey);
            if (it != tipi.constEnd() && it->family == record.family)
                types.insert(elem.typeKey, it.value());
        }
        for (auto it = types.begin(); it != types.end(); ++it) {
            if (it->elemKey == record.elemKey)
                continue;
            SetArticoliOfElem(it.value(), record);
            // The entries in types are copies, so the changed one has to replace the site's under
            // the same key.
            tipi.insert(it.key(), it.value());
        }
        m_pSite->InvalidateElemTree();
    }
}

void CArticoliSelsPage::OnAggiungi()
{
    const QList<int> rows = m_grid.GetSelectedRows();
    if (m_grid.GetSelection().isEmpty() || !m_pSite)
        return;
    CQrzElemInfo record;
    int kind = 0;
    const bool ok = m_pSite->GetSelectedElemInfo(record, kind);
    if (!askYesNo(ok && !record.typeKey.isEmpty() ? PagesTesti::AggiungiTipo : PagesTesti::AggiungiCategoria))
        return;
    if (!ok || kind != CAssignDataSite::KindElemento)
        return;
    QList<CQrzElemInfo> &elementi = m_pSite->GetElementi();
    for (const int i : TargetsOf(record))
        AddArticoliToElem(elementi[i], record, rows);
    m_pSite->InvalidateElemTree();
}

// Only ever sets hasDimensions to true, so the caller must start it at false. It may already be
// true when the result is false, because checking stops at the first text that gives no number.
bool CArticoliSelsPage::CheckArticoloForElem(const CQrzElemInfo &source, int i, const CQrzElemInfo &target,
                                             bool &hasDimensions)
{
    const CQrzElemInfo::CQrzArtInfo &art = source.artInfos.at(i);
    CElemQtaParser parser;
    parser.SetSyntaxCheck(0);
    parser.SetParams(&target.params);
    VNumberInfo info;
    // The texts are read with the decimal and thousand separators of the source article's own
    // quantity format.
    VNumberGetInfo(art.qtaFormat, info);
    auto gives = [&](const QString &text) {
        try {
            VParserResult result;
            parser.Evaluate(VParserString(text, info.decimal, info.thousand), result);
            return result.IsNumber();
        } catch (const VException &) {
            return false;
        }
    };
    for (const CQrzSharedText *text : {&art.lunghezza, &art.larghezza, &art.altezza}) {
        if (text->isEmpty())
            continue;
        hasDimensions = true;
        if (!gives(*text))
            return false;
    }
    return art.formula.isEmpty() || gives(art.formula);
}

void CArticoliSelsPage::AppendChecked(CQrzElemInfo &target, const CQrzElemInfo &source, int i)
{
    bool hasDimensions = false;
    if (!CheckArticoloForElem(source, i, target, hasDimensions))
        return;
    target.inheritArt = source.inheritArt;
    CQrzElemInfo::CQrzArtInfo copy = source.artInfos.at(i);
    // With any dimension present, quantity and formula are dropped from the copy; otherwise both
    // are kept as they are. The formula has still been checked before, so one that gives no number
    // excludes the article even though it would be cleared here.
    if (hasDimensions) {
        copy.quantita = 0;
        copy.formula.clear();
    }
    target.artInfos.append(copy);
}

// Target and source must be different objects, since clearing the target would otherwise empty the
// source too. If no article passes the check, the target ends up with none.
void CArticoliSelsPage::SetArticoliOfElem(CQrzElemInfo &target, const CQrzElemInfo &source)
{
    target.inheritArt = source.inheritArt;
    target.artInfos.clear();
    for (int i = 0; i < source.artInfos.size(); ++i)
        AppendChecked(target, source, i);
}

void CArticoliSelsPage::AddArticoliToElem(CQrzElemInfo &target, const CQrzElemInfo &source, const QList<int> &rows)
{
    // Rows outside 1 to the number of articles are skipped. Existing articles stay, and no search
    // for an equal one is made, so adding the same row twice appends it twice.
    for (const int row : rows)
        if (row >= 1 && row <= source.artInfos.size())
            AppendChecked(target, source, row - 1);
}
