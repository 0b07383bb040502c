/*
 * Supplies the base tree page with the tree of one maintenance archive, its filter and its drag
 * records. Opening the archive yields the tree table that the other methods read. When criteria
 * are applied, MarkFiltered marks the matching records in that table and hands detail items to
 * DetailMatches, which looks in their own tables. Several methods read fields of the table's
 * current record, so its position matters as well as the id passed in.
 */
#include "CManutenzioneBDPage.h"
#include "CAssignDataSite.h"
#include "CPagesMarkup.h"
#include "CPagesRecords.h"
#include "PagesTesti_p.h"

#include "VManutenzione.h"
#include "VManutenzioneUTAnomalieTable.h"
#include "VManutenzioneUTInterventiTable.h"
#include "VManutenzioneUTRequisitiTable.h"
#include "VManutenzioneUTSchedaTecnicaTable.h"
#include "VManutenzioneUTTable.h"
#include "VManutenzioneUTTreeTable.h"
#include "VFilterTextData.h"

#include "VdbRecordsetForEach.h"

namespace {

// Detail images: technical sheet, requirements, anomalies, interventions.
constexpr int kImageScheda = 5;
constexpr int kImageRequisiti = 6;
constexpr int kImageAnomalie = 7;
constexpr int kImageInterventi = 8;
// Images up to this one are units, looked up in the unit table; 5 to 8 are detail items, whose
// texts lie in separate tables.
constexpr int kLastUnitImage = 4;

bool contains(const VFilterTextData &criteria, const QByteArray &rtf)
{
    // Select reports its result through match, so the text counts as a hit until a criterion says
    // otherwise.
    int match = 1;
    criteria.Select(match, rtf);
    return match != 0;
}

} // namespace

CManutenzioneBDPage::CManutenzioneBDPage(CAssignDataSite *site, QObject *parent)
    : CTreeBDPage(site, CAssignDataSite::FamilyManutenzione, CPagesRecords::FormatManutenzione(), parent)
{
}

CManutenzioneBDPage::~CManutenzioneBDPage()
{
    // Closed here and not left to a base destructor: virtual calls made during the close still
    // reach this class's overrides.
    CloseArchivio();
}

VManutenzione *CManutenzioneBDPage::GetManutenzione() const
{
    // The cast relies on NewArchivio creating no other kind of archive.
    return static_cast<VManutenzione *>(GetArchivio());
}

std::unique_ptr<VArchivi> CManutenzioneBDPage::NewArchivio() const
{
    return std::make_unique<VManutenzione>();
}

bool CManutenzioneBDPage::OnArchivioOpened()
{
    // Kept until OnArchivioClosed resets it; an archive without a tree table is reported as not
    // opened.
    m_pTree = GetManutenzione()->GetUTTreeTable();
    return m_pTree != nullptr;
}

VdbRecordset *CManutenzioneBDPage::GetTree() const
{
    return m_pTree;
}

bool CManutenzioneBDPage::IsFiltered() const
{
    return Applied(CAssignDataSite::FilterCodice) || Applied(CAssignDataSite::FilterContenuto)
           || Applied(CAssignDataSite::FilterTitolo);
}

int CManutenzioneBDPage::GetUnitImage(long recordId) const
{
    const auto *item = m_pTree ? m_pTree->Get(recordId) : nullptr;
    if (!item)
        return 0;
    // The equipment image replaces that of the kind, so this result cannot tell a unit from a
    // detail item.
    if (GetManutenzione()->IsInDotazione(recordId))
        return VManutenzione::kImageDotazione;
    return VManutenzione::GetUTImageFromTipologia(item->tipologia);
}

// The image picks the table: 5 reads the single technical sheet, 6 to 8 open the rows that belong
// to the item. Any other image matches nothing.
bool CManutenzioneBDPage::DetailMatches(long recordId, int image, const VFilterTextData &contenuto)
{
    VManutenzione &archive = *GetManutenzione();
    if (image == kImageScheda) {
        VManutenzioneUTSchedaTecnicaTable *scheda = archive.GetUTSchedaTecnicaTable();
        if (!scheda || !scheda->MoveIdUTTree(recordId))
            return false;
        // Called for its effect on m_Descrizione, so it has to come before the field is read. The
        // use text is fetched only if the description does not match.
        scheda->GetDescrizione();
        if (contains(contenuto, scheda->m_Descrizione.GetValue()))
            return true;
        scheda->GetUso();
        return contains(contenuto, scheda->m_Uso.GetValue());
    }
    std::unique_ptr<VManutenzioneUTDettagliTable> rows;
    switch (image) {
    case kImageRequisiti: rows = std::make_unique<VManutenzioneUTRequisitiTable>(archive.GetDatabase()); break;
    case kImageAnomalie: rows = std::make_unique<VManutenzioneUTAnomalieTable>(archive.GetDatabase()); break;
    case kImageInterventi: rows = std::make_unique<VManutenzioneUTInterventiTable>(archive.GetDatabase()); break;
    default: return false;
    }
    rows->Open(recordId, archive.GetId());
    bool found = false;
    VdbRecordsetForEach it(*rows);
    // Testing found first ends the loop at the first hit without moving on to another row.
    while (!found && it.next()) {
        it.MoveRecordset();
        rows->GetDescrizione();
        found = contains(contenuto, rows->m_Descrizione.GetValue());
    }
    rows->Close();
    return found;
}

bool CManutenzioneBDPage::MarkFiltered()
{
    // A criterion that is not applied gives null here and is skipped below; those present must all
    // match.
    const auto *codice = dynamic_cast<const VFilterTextData *>(Applied(CAssignDataSite::FilterCodice));
    const auto *contenuto = dynamic_cast<const VFilterTextData *>(Applied(CAssignDataSite::FilterContenuto));
    const auto *titolo = dynamic_cast<const VFilterTextData *>(Applied(CAssignDataSite::FilterTitolo));
    VManutenzioneUTTable *units = GetManutenzione()->GetUTTable();
    VManutenzioneUTTreeTable &tree = *m_pTree;
    // Marks of an earlier filter would otherwise remain beside the new ones.
    tree.ResetSelect();
    bool any = false;
    VdbRecordsetForEach it(tree);
    while (it.next()) {
        ProgressStep();
        it.MoveRecordset();
        int match = 1;
        const auto *item = tree.Get(it.id);
        // Taken from the kind and not from GetUnitImage, whose equipment image would upset the
        // comparison with kLastUnitImage.
        const int image = item ? VManutenzione::GetUTImageFromTipologia(item->tipologia) : 0;
        if (image > kLastUnitImage) {
            // A detail item has neither code nor title; only its texts.
            if (codice || titolo)
                match = 0;
            else if (contenuto)
                match = DetailMatches(it.id, image, *contenuto);
        } else if (units && units->MoveIdUTTree(it.id)) {
            if (codice)
                codice->Select(match, units->m_Codice);
            // Skipped once the code has failed, which saves fetching the description.
            if (contenuto && match) {
                units->GetDescrizione();
                contenuto->Select(match, units->m_Descrizione);
            }
            if (titolo)
                titolo->Select(match, units->m_Titolo);
        } else {
            // A unit without a row in the unit table has no texts to compare and stays unmarked.
            match = 0;
        }
        if (match) {
            tree.SetSelected(it.bookmark, 1);
            any = true;
        }
    }
    // The units above every match, so that each is reached from the root.
    if (any)
        tree.AnalizeSelect(1);
    return any;
}

QString CManutenzioneBDPage::ItemText(long recordId)
{
    return GetManutenzione()->GetUTItemText(recordId);
}

QString CManutenzioneBDPage::ItemCode(long) const
{
    // The id is ignored: the tree table must already stand on the wanted record.
    return GuidText(m_pTree->m_CodeInternal.GetValue());
}

QString CManutenzioneBDPage::DetailsTitle() const
{
    return PagesTesti::Testo(PagesTesti::Dettagli);
}

QString CManutenzioneBDPage::Details(long recordId)
{
    using namespace PagesTesti;
    const auto *item = m_pTree->Get(recordId);
    if (!item)
        return {};
    // m_Tipologia is read from the current record, so the table is moved there first. It stays
    // there afterwards.
    m_pTree->MoveBookmark(item->GetBookmark());
    QString body;
    const QString tipo = VManutenzione::GetUTImageText(m_pTree->m_Tipologia.GetValue());
    if (!tipo.isEmpty())
        body += CPagesMarkup::FirstBlock(Testo(LabelTipo), CPagesMarkup::Escape(tipo));
    body += CPagesMarkup::Block(Testo(LabelDescrizione), CPagesMarkup::Lines(GetManutenzione()->GetUTItemText(recordId)));
    return body;
}

void CManutenzioneBDPage::WriteRecord(VArchive &ar, long recordId)
{
    CQrzElemInfo::CQrzManInfo man;
    man.bancaDati = GetBancaDati();
    man.idArchivio = qint32(GetArchivio()->GetId());
    // Read from the current record while the text and image go by recordId; the caller must have
    // moved the table to that same record.
    man.codeInternal = GuidText(m_pTree->m_CodeInternal.GetValue());
    man.itemText = GetManutenzione()->GetUTItemText(recordId);
    man.image = GetUnitImage(recordId);
    CPagesRecords::WriteMan(ar, man);
}
