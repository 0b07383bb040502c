/*
 * Supplies the tree page with the chapters and articles of a specification archive. Opening the
 * archive yields the article table, which the overrides use until the close notification sets it
 * back to null. ItemText, ItemCode and WriteRecord read the table's current record, so the table
 * must already stand on the item; Details moves there itself. With a filter applied, MarkFiltered
 * leaves its result as selection marks in the table.
 */
#include "CCapitolatiBDPage.h"
#include "CAssignDataSite.h"
#include "CPagesMarkup.h"
#include "CPagesRecords.h"
#include "PagesTesti_p.h"

#include "VCapitolati.h"
#include "VCapitolatiArticoliTable.h"
#include "VFilterTextData.h"

#include "VdbDatabase.h"
#include "VdbRecordsetForEach.h"

CCapitolatiBDPage::CCapitolatiBDPage(CAssignDataSite *site, QObject *parent)
    : CTreeBDPage(site, CAssignDataSite::FamilyCapitolati, CPagesRecords::FormatCapitolati(), parent)
{
}

CCapitolatiBDPage::~CCapitolatiBDPage()
{
    // Closed here because a virtual call made from the base destructor would no longer reach
    // OnArchivioClosed of this class.
    CloseArchivio();
}

std::unique_ptr<VArchivi> CCapitolatiBDPage::NewArchivio() const
{
    return std::make_unique<VCapitolati>();
}

bool CCapitolatiBDPage::OnArchivioOpened()
{
    // The cast holds because NewArchivio creates a VCapitolati. The pointer is borrowed and is
    // dropped when the archive closes.
    m_pTable = static_cast<VCapitolati *>(GetArchivio())->GetArticoliTable();
    return m_pTable != nullptr;
}

VdbRecordset *CCapitolatiBDPage::GetTree() const
{
    return m_pTable;
}

bool CCapitolatiBDPage::IsFiltered() const
{
    return Applied(CAssignDataSite::FilterCodice) || Applied(CAssignDataSite::FilterContenuto);
}

bool CCapitolatiBDPage::MarkFiltered()
{
    // Criteria that are missing or of another type become null here, and their test is skipped
    // below.
    const auto *codice = dynamic_cast<const VFilterTextData *>(Applied(CAssignDataSite::FilterCodice));
    const auto *contenuto = dynamic_cast<const VFilterTextData *>(Applied(CAssignDataSite::FilterContenuto));
    VCapitolatiArticoliTable &table = *m_pTable;
    // Marks of an earlier run would otherwise count as matches of this one.
    table.ResetSelect();
    bool any = false;
    VdbRecordsetForEach it(table);
    while (it.next()) {
        ProgressStep();
        // Starts as a match and is handed to both criteria in turn; with neither present, every
        // row is marked.
        int match = 1;
        it.MoveRecordset();
        table.GetText();
        if (codice)
            codice->Select(match, table.m_Codice);
        if (contenuto)
            contenuto->Select(match, table.m_Text);
        if (match) {
            table.SetSelected(it.bookmark, 1);
            any = true;
        }
    }
    // The chapters above every match (and the articles below a matching
    // chapter) are shown with it.
    if (any)
        table.AnalizeSelect(3);
    return any;
}

QString CCapitolatiBDPage::ItemText(long)
{
    return m_pTable->GetItemText();
}

int CCapitolatiBDPage::ItemImage(long recordId)
{
    // An item counts as a chapter by having a child, whatever its type says, so an empty chapter
    // gets the leaf image.
    return m_pTable->GetFirstChild(m_pTable->GetBookmark(recordId)).IsNull() ? ImageLeaf : ImageChapter;
}

QString CCapitolatiBDPage::ItemCode(long) const
{
    return GuidText(m_pTable->m_CodeInternal.GetValue());
}

QString CCapitolatiBDPage::DetailsTitle() const
{
    return PagesTesti::Testo(PagesTesti::DettagliArticolo);
}

QString CCapitolatiBDPage::Details(long recordId)
{
    using namespace PagesTesti;
    VCapitolatiArticoliTable &table = *m_pTable;
    // The columns read below belong to the current record, so the move comes first; a record that
    // cannot be reached gives empty details.
    if (!table.Move(recordId))
        return {};
    QString body;
    const QString code = table.m_Codice.GetValue();
    if (!code.isEmpty())
        body += CPagesMarkup::FirstBlock(Testo(LabelCodice), CPagesMarkup::Escape(code));
    const VCapitolatiArticoliTable::Item_t *item = table.Get(recordId);
    // Type id 0 means no lookup. With id 3 the name comes from the row whose IdTipoElem is 3, and
    // an empty name leaves the block out.
    if (item && item->idTipoElem != 0) {
        QString name;
        table.GetDatabase()->Lookup(name, QStringLiteral("Nome"), QStringLiteral("CapitolatiTipiElem"),
                                    QStringLiteral("IdTipoElem=?"), {qlonglong(item->idTipoElem)});
        if (!name.isEmpty())
            body += CPagesMarkup::Block(Testo(LabelTipo), CPagesMarkup::Escape(name));
    }
    table.GetText();
    body += CPagesMarkup::Block(Testo(LabelDescrizione), CPagesMarkup::Lines(CPagesMarkup::PlainText(table.m_Text.GetValue())));
    return body;
}

void CCapitolatiBDPage::WriteRecord(VArchive &ar, long recordId)
{
    CQrzElemInfo::CQrzCapInfo cap;
    cap.bancaDati = GetBancaDati();
    cap.idArchivio = qint32(m_pTable->GetArchiveValue());
    cap.codeInternal = GuidText(m_pTable->m_CodeInternal.GetValue());
    cap.itemText = m_pTable->GetItemText();
    // Stored with the record because the list of assigned items picks its image from it: 1 gives
    // image 0, 0 gives image 2.
    cap.hasChildren = m_pTable->GetFirstChild(m_pTable->GetBookmark(recordId)).IsNull() ? 0 : 1;
    cap.codStampaDesc = m_pTable->GetItemCodStampaDesc();
    CPagesRecords::WriteCap(ar, cap);
}
