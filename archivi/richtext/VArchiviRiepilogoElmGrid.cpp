/*
 * Lists the elements behind one TAG and turns clicks on them into opened archives. SetTag stores
 * an index into the summary's shown list and sizes the rows; DataExchange and OnEditEvent then
 * fetch a row's element through GetElement and ask the summary for the rest on demand. No element
 * is copied here, so SetTag has to be called again when the shown list is rebuilt, or the index
 * and row count go stale.
 */
#include "VArchiviRiepilogoElmGrid.h"
#include "VArchiviRiepilogoTags.h"

#include "VArchivi.h"
#include "VArchiviAperti.h"
#include "VArchiviNames.h"
#include "VArchiviOpen.h"
#include "VArchiviResource.h"
#include "VArchiviTable.h"

#include "VException.h"
#include "VPrompt.h"

namespace {
enum { egTxtType = 15244, egTxtArchive = 15245, egTxtSection = 15246, egTxtElement = 15247, egMsgNotShown = 15248 };
} // namespace

VArchiviRiepilogoElmGrid::VArchiviRiepilogoElmGrid(VArchiviRiepilogoTags &summary) : m_summary(summary)
{
    const VResourceLanguage &res = VArchiviResource();
    const int fixed = VGridColumn::flagReadOnly | VGridColumn::flagAutoSize;
    VGridCore::ColAdd(colType, res.LoadString(egTxtType), 100, fixed);
    VGridCore::ColAdd(colArchive, res.LoadString(egTxtArchive), 150, fixed);
    VGridCore::ColAdd(colSection, res.LoadString(egTxtSection), 80, fixed);
    VGridCore::ColAdd(colElement, res.LoadString(egTxtElement), 150, fixed);
    // The two link columns are the ones OnEditEvent acts on for eventLink, matched by column id
    // rather than position.
    ColSetKind(ColFind(colArchive), VGridColumn::kindLink);
    ColSetKind(ColFind(colElement), VGridColumn::kindLink);
    SetLayoutName(QStringLiteral("ArchiviRiepilogoELMLg"));
}

VArchiviRiepilogoElmGrid::~VArchiviRiepilogoElmGrid()
{
    RecordUse(0);
}

void VArchiviRiepilogoElmGrid::SetTag(int index)
{
    MoveFocus(rowNone, -1);
    RowSelect(3, 0, 0, 0);
    m_nTag = index;
    const QList<VArchiviTagInfos_t> &shown = m_summary.GetShown();
    // An index outside the shown list, such as -1, gives no rows; an entry with three elements
    // gives rows 1 to 3.
    RowSetRange(1, index >= 0 && index < shown.size() ? int(shown.at(index).elements.size()) : 0);
}

// Rows count from 1 and the list from 0, so row 1 is elements.at(0). The pointer leads into the
// summary's shown list and lasts until that list is rebuilt.
const VArchiviTagInfo_t *VArchiviRiepilogoElmGrid::GetElement(int row) const
{
    const QList<VArchiviTagInfos_t> &shown = m_summary.GetShown();
    if (m_nTag < 0 || m_nTag >= shown.size())
        return nullptr;
    const QList<VArchiviTagInfo_t> &elements = shown.at(m_nTag).elements;
    return row >= 1 && row <= elements.size() ? &elements.at(row - 1) : nullptr;
}

void VArchiviRiepilogoElmGrid::DataExchange(VGridData &data)
{
    const VArchiviTagInfo_t *e = GetElement(data.GetRow());
    // Edit queries and writes are left unanswered: no cell here changes anything.
    if (!e || data.GetKind() == VGridData::kindCanEdit || data.IsSet())
        return;
    QString text;
    switch (ColGet(data.GetCol()).id) {
    case colType:
        text = m_summary.GetArchiveTypeName(e->idArchivio);
        break;
    case colArchive:
        text = VArchiviName(m_summary.GetDatabase(), e->idArchivio, 0);
        break;
    case colSection:
        text = e->sezione;
        break;
    case colElement:
        text = m_summary.GetItemText(e->kind, e->id);
        break;
    default:
        break;
    }
    if (data.IsGet())
        data.value = text;
    else
        data.text = text;
}

VArchivi *VArchiviRiepilogoElmGrid::OpenArchive(const VArchiviTagInfo_t &element)
{
    VdbDatabase *database = m_summary.GetDatabase();
    VArchiviTable *catalogue = m_summary.GetCatalogue();
    // An archive id of 0, or one the catalogue lacks, ends here before anything is opened.
    auto *item = catalogue && element.idArchivio ? catalogue->Get(element.idArchivio) : nullptr;
    if (!database || !item)
        return nullptr;
    // An archive that will not open is left alone: the link does nothing.
    try {
        // An archive already open is reused; a frame is opened when none is found.
        if (VArchivi *open = VArchiviGetNoRif(*database, element.idArchivio, int(item->m_nType)))
            return open;
        return VArchiviOpenFrame(database, element.idArchivio);
    } catch (const VException &) {
        return nullptr;
    }
}

int VArchiviRiepilogoElmGrid::ShowElement(const VArchiviTagInfo_t &element)
{
    VArchivi *archive = OpenArchive(element);
    if (!archive)
        return 0;
    if (archive->SelectItemOnSection(element.sezione, element.id))
        return 1;
    // Reached with the archive open but the element not selected; an archive that did not open has
    // returned 0 above without this message.
    VArchiviResource().MessageBoxId(egMsgNotShown, VPrompt::MB_OK | VPrompt::MB_ICONINFORMATION);
    return 0;
}

int VArchiviRiepilogoElmGrid::OnEditEvent(int event, int row, int col)
{
    const VArchiviTagInfo_t *e = GetElement(row);
    // The column range is checked before ColGet uses it.
    if (event != eventLink || !e || col < 0 || col >= ColGetCount())
        return VGridCore::OnEditEvent(event, row, col);
    const int id = ColGet(col).id;
    if (id == colArchive)
        OpenArchive(*e);
    else if (id == colElement)
        ShowElement(*e);
    else
        return VGridCore::OnEditEvent(event, row, col);
    return 1;
}
