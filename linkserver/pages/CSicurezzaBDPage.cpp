/*
 * Feeds the shared tree page with the phases of one safety plan. The base opens the archive and
 * calls OnArchivioOpened, which takes the phase table that the other methods read through m_pFasi.
 * When a filter applies, MarkFiltered selects the matching phases and the base then inserts only
 * selected ones, asking here for the text, image and code of each. The base moves the table to a
 * record before it calls ItemCode and WriteRecord, as both read fields of the current record.
 */
#include "CSicurezzaBDPage.h"
#include "CAssignDataSite.h"
#include "CPagesMarkup.h"
#include "CPagesRecords.h"
#include "CSicurezzaTipologiaFilterTreeData.h"
#include "PagesTesti_p.h"

#include "VSicurezza.h"
#include "VSicurezzaFasiTable.h"
#include "VFilterTextData.h"

#include "VdbRecordsetForEach.h"

CSicurezzaBDPage::CSicurezzaBDPage(CAssignDataSite *site, QObject *parent)
    : CTreeBDPage(site, CAssignDataSite::FamilySicurezza, CPagesRecords::FormatSicurezza(), parent)
{
}

CSicurezzaBDPage::~CSicurezzaBDPage()
{
    // Has to happen here and not in the base destructor: CloseArchivio calls the virtual
    // OnArchivioClosed, which no longer reaches this class once its part is destroyed.
    CloseArchivio();
}

VSicurezza *CSicurezzaBDPage::GetSicurezza() const
{
    return static_cast<VSicurezza *>(GetArchivio());
}

int CSicurezzaBDPage::GetFaseImage(int type, bool hasChildren, int marker)
{
    // The mask keeps the index within 0 to 255, even for a negative type.
    const int order = VSicurezzaFasiTable::s_nFasiOrderFromType[type & 0xFF];
    // Order 2 without children and marked gives 12 + 2 + 3 = 17; with children and unmarked it
    // gives 12. Offsets 1 and 4, the open images, are never returned.
    return 6 * order + (hasChildren ? 0 : 2) + (marker != 0 ? 3 : 0);
}

std::unique_ptr<VArchivi> CSicurezzaBDPage::NewArchivio() const
{
    return std::make_unique<VSicurezza>();
}

bool CSicurezzaBDPage::OnArchivioOpened()
{
    m_pFasi = GetSicurezza()->GetFasiTable();
    // A null table makes the base close the archive again.
    return m_pFasi != nullptr;
}

VdbRecordset *CSicurezzaBDPage::GetTree() const
{
    return m_pFasi;
}

bool CSicurezzaBDPage::IsFiltered() const
{
    return Applied(CAssignDataSite::FilterContenuto) || Applied(CAssignDataSite::FilterCodice)
           || Applied(CAssignDataSite::FilterTipo);
}

QString CSicurezzaBDPage::CodeOf(long recordId) const
{
    QVariant v;
    const VdbBookmark bm = m_pFasi->GetBookmark(recordId);
    // The code is read through the bookmark, so MarkFiltered can ask for it without moving the
    // table first; a failed read gives an empty string.
    return m_pFasi->GetFieldBufferedValue(bm, m_pFasi->SetFieldBuffered(m_pFasi->m_Codice), v) ? v.toString() : QString();
}

bool CSicurezzaBDPage::MarkFiltered()
{
    const auto *codice = dynamic_cast<const VFilterTextData *>(Applied(CAssignDataSite::FilterCodice));
    const auto *contenuto = dynamic_cast<const VFilterTextData *>(Applied(CAssignDataSite::FilterContenuto));
    const auto *tipo = dynamic_cast<const CSicurezzaTipologiaFilterTreeData *>(Applied(CAssignDataSite::FilterTipo));
    VSicurezzaFasiTable &fasi = *m_pFasi;
    // Marks left by an earlier filter run would otherwise be shown again.
    fasi.ResetSelect();
    bool any = false;
    VdbRecordsetForEach it(fasi);
    while (it.next()) {
        ProgressStep();
        // The applied criteria are joined by AND: match starts at 1, and once one test has cleared
        // it the later ones are skipped.
        int match = 1;
        const VSicurezzaFasiTable::Item_t *item = fasi.Get(it.bookmark);
        if (codice)
            codice->Select(match, CodeOf(it.id));
        if (contenuto && match) {
            // The text is a field of the current record, so the table is moved before reading it,
            // and only for phases that still match.
            it.MoveRecordset();
            fasi.GetText();
            contenuto->Select(match, fasi.m_Text);
        }
        if (tipo && match)
            tipo->Select(match, item->type);
        if (match) {
            fasi.SetSelected(it.bookmark, 1);
            any = true;
        }
    }
    // The phases above every match, and those a matching phase holds.
    if (any)
        fasi.AnalizeSelect(3);
    // False leaves the tree empty, as the base then inserts nothing.
    return any;
}

QString CSicurezzaBDPage::ItemText(long recordId)
{
    const VSicurezzaFasiTable::Item_t *item = m_pFasi->Get(recordId);
    return item ? item->GetViewText() : QString();
}

int CSicurezzaBDPage::ItemImage(long recordId)
{
    const VSicurezzaFasiTable::Item_t *item = m_pFasi->Get(recordId);
    if (!item)
        return 0;
    return GetFaseImage(item->type, item->GetFirstChildren() != nullptr, item->marker);
}

QString CSicurezzaBDPage::ItemCode(long) const
{
    return GuidText(m_pFasi->m_CodeInternal.GetValue());
}

QString CSicurezzaBDPage::DetailsTitle() const
{
    return PagesTesti::Testo(PagesTesti::DettagliElementoSicurezza);
}

QString CSicurezzaBDPage::Details(long recordId)
{
    using namespace PagesTesti;
    const VSicurezzaFasiTable::Item_t *item = m_pFasi->Get(recordId);
    if (!item)
        return {};
    QString body;
    auto add = [&body](int label, const QString &value) {
        // The line break goes before each entry but the first, whichever entries are present.
        if (!body.isEmpty())
            body += QStringLiteral("<LineBreak/>");
        body += CPagesMarkup::FirstBlock(Testo(label), value);
    };
    const QString code = CodeOf(recordId);
    if (!code.isEmpty())
        add(LabelCodice, CPagesMarkup::Escape(code));
    const QString name = VSicurezzaFasiTable::GetName(item->type);
    if (!name.isEmpty())
        add(LabelTipo, CPagesMarkup::Escape(name));
    add(LabelDescrizione, CPagesMarkup::Lines(item->GetViewText()));
    return body;
}

void CSicurezzaBDPage::WriteRecord(VArchive &ar, long recordId)
{
    const VSicurezzaFasiTable::Item_t *item = m_pFasi->Get(recordId);
    if (!item)
        return;
    CQrzElemInfo::CQrzSicInfo sic;
    sic.bancaDati = GetBancaDati();
    sic.idArchivio = qint32(GetArchivio()->GetId());
    // Like the marker below, this comes from the current record, which FillDragData has moved to
    // recordId.
    sic.codeInternal = GuidText(m_pFasi->m_CodeInternal.GetValue());
    sic.tipo = item->type;
    sic.itemText = item->GetViewText();
    sic.hasChildren = item->GetFirstChildren() ? 1 : 0;
    sic.marker = quint8(m_pFasi->m_Marker.GetValue());
    CPagesRecords::WriteSic(ar, sic);
}
