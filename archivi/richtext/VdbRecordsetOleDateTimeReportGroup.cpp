/*
 * Groups report rows by date and time by giving each distinct date a small number, the node id,
 * and turning that id back into the date when a node is sorted, shown or printed. GetNode fills
 * the two hashes that hold this pairing, so a date has to pass through it before the other methods
 * can find it. Id 0 stands for rows without a date, shown as Altro. Options and print data are
 * pointers set from outside and may be null, which the methods test before use.
 */
#include "VdbRecordsetOleDateTimeReportGroup.h"

#include "VReportPrintContext.h"
#include "VdbRecordsetReport.h"

#include "RtfAnalizeText.h"
#include "VByteBuffer.h"
#include "VDate.h"
#include "VEditorDocument.h"
#include "VPColumnRtf.h"
#include "VPHeadFootDataRtf.h"
#include "VSerializeVersion.h"

namespace {
// One hook serves every group of the process. As a local static it is built on the first call, so
// SetDialog may run at any point of start-up; it stays empty until then.
VdbRecordsetOleDateTimeReportGroup::Dialog &dateDialogHook()
{
    static VdbRecordsetOleDateTimeReportGroup::Dialog d;
    return d;
}
} // namespace

// An invalid key does not even equal its own clone, so a search for it by equality finds nothing.
bool VdbRecordsetOleDateTimeReportGroup::Key::IsEqual(const KeyBase &other) const
{
    const auto *o = dynamic_cast<const Key *>(&other);
    if (!o || o->m_date.status != m_date.status)
        return false;
    if (m_date.status == VArchive::OleDate::Null)
        return true;
    return m_date.status == VArchive::OleDate::Valid && m_date.value == o->m_date.value;
}

VdbRecordsetReportGroup::KeyBase *VdbRecordsetOleDateTimeReportGroup::Key::Clone() const
{
    auto *k = new Key;
    k->m_date = m_date;
    return k;
}

void VdbRecordsetOleDateTimeReportGroup::Key::Serialize(VArchive &archive)
{
    VSerializeVersion(archive, 100, 100);
    if (archive.IsStoring())
        archive.WriteOleDate(m_date);
    else
        m_date = archive.ReadOleDate();
}

// Nodes are told apart by date and time, so a pattern without the time can show two nodes with the
// same text.
QString VdbRecordsetOleDateTimeReportGroup::shown(const QDateTime &date) const
{
    return VDate(date, m_strFormat);
}

// Replaces whatever the document held. The languages stay null without a print context, because a
// document can be asked for before print data is set.
void VdbRecordsetOleDateTimeReportGroup::dateDocument(const QDateTime &date, VEditorDocument &document) const
{
    document.Empty();
    document.Add(shown(date));
    const QStringList *languages =
        m_pPrintData && m_pPrintData->context ? m_pPrintData->context->languages : nullptr;
    RtfAnalizeText(document, languages, 0, 0, 1);
}

// A key of another type, a null key and a date that is not valid all end in the level's null node.
VdbRecordsetReportNode *VdbRecordsetOleDateTimeReportGroup::GetNode(const KeyBase *key, VdbRecordsetReportNode *parent)
{
    const auto *k = dynamic_cast<const Key *>(key);
    if (!k || k->m_date.status != VArchive::OleDate::Valid || !k->m_date.value.isValid())
        return GetReport()->GetNodeLevelNull(GetLevel(), parent);
    // The hash answers 0 for an unknown date, which is why ids start at 1. The first date gets 1,
    // a different one 2, and the first again finds 1. Both hashes must be filled together, or the
    // id could not be turned back.
    long id = m_byDate.value(k->m_date.value);
    if (!id) {
        id = m_lNext++;
        m_byDate.insert(k->m_date.value, id);
        m_byId.insert(id, k->m_date.value);
    }
    return GetReport()->GetNodeLevelOrder(GetLevel(), id, parent);
}

// Ids follow arrival, not time, so the dates are compared. If 5 May came first (id 1) and 3 March
// second (id 2), comparing 1 with 2 gives 1 and March goes first.
int VdbRecordsetOleDateTimeReportGroup::OnGetNodeLevelOrder(long id1, long id2)
{
    const QDateTime a = m_byId.value(id1), b = m_byId.value(id2);
    return a < b ? -1 : b < a ? 1 : 0;
}

// The way back from GetNode: 1 when the key was filled, 0 for a key of another type, a null node
// or an id this group never gave out.
int VdbRecordsetOleDateTimeReportGroup::GetKey(const VdbRecordsetReportNode *node, KeyBase &key)
{
    auto *k = dynamic_cast<Key *>(&key);
    if (!k || !node)
        return 0;
    if (!node->id) {
        k->m_date = VArchive::OleDate();
        return 1;
    }
    if (!m_byId.contains(node->id))
        return 0;
    k->m_date.status = VArchive::OleDate::Valid;
    k->m_date.value = m_byId.value(node->id);
    return 1;
}

QString VdbRecordsetOleDateTimeReportGroup::GetCode(const VdbRecordsetReportNode *node)
{
    if (!node || !node->recordset)
        return QString();
    return node->id ? shown(m_byId.value(node->id)) : Other;
}

// Either output may be null. Both are left untouched when the node has no recordset.
void VdbRecordsetOleDateTimeReportGroup::GetText(const VdbRecordsetReportNode *node, QString *text, VByteBuffer *rtf,
                                                 int, const QStringList *)
{
    if (!node || !node->recordset)
        return;
    const QString value = node->id ? shown(m_byId.value(node->id)) : Other;
    if (text)
        *text = value;
    if (rtf)
        rtf->Set(value.toUtf8());
}

QString VdbRecordsetOleDateTimeReportGroup::GetIndexPrintName() const
{
    return m_pPrintData ? m_pPrintData->indexName : QString();
}

void VdbRecordsetOleDateTimeReportGroup::Print(const VdbRecordsetReportNode *node, VEditorDocument &document)
{
    // The date is built in a document of its own because dateDocument empties the one it gets,
    // which would wipe what the caller's document already holds. A node without a date still adds
    // an empty paragraph.
    VEditorDocument d;
    if (node && node->id && m_byId.contains(node->id))
        dateDocument(m_byId.value(node->id), d);
    else
        d.AddParagraph(VEditorParagraph());
    document.AddDocument(d);
}

// Prints in a fixed order: first notice and page check, heading, last notice, column, closing
// notice. It answers false only when print data or its context is not set.
bool VdbRecordsetOleDateTimeReportGroup::Print(const VdbRecordsetReportNode *node, int type)
{
    if (!m_pPrintData || !m_pPrintData->context)
        return false;
    VdbRecordsetReport *report = GetReport();
    VPColumnRtf *column = m_pPrintData->tree ? m_pPrintData->tree : m_pPrintData->description;
    const int *ids = m_pPrintData->ids;
    // From here an invalid date means the row has none, and the branches below test only that.
    const QDateTime date = node && node->id ? m_byId.value(node->id) : QDateTime();
    if (report) {
        report->OnPrintNotify(node, type, VdbRecordsetReport::StageFirst);
        report->IsPrintNewPage(node, type);
    }
    VEditorDocument d;
    if (date.isValid())
        dateDocument(date, d);
    if ((type == VdbRecordsetReport::PrintLine || type == VdbRecordsetReport::PrintTitle) && m_pPrintData->head
        && m_pOption && m_pOption->IsInHead()) {
        VPHeadFootDataRtf *head = m_pPrintData->head;
        if (date.isValid()) {
            if (ids[VReportDatePrintData::Head]) {
                head->SetDataFixed(ids[VReportDatePrintData::Head]);
                if (ids[VReportDatePrintData::HeadDate])
                    head->SetDataFixedParam(ids[VReportDatePrintData::HeadDate], d);
            } else {
                // Without an id for a fixed heading text, the bare date becomes the heading.
                head->SetData(d, 1);
            }
        } else if (ids[VReportDatePrintData::HeadNoValue]) {
            head->SetDataFixed(ids[VReportDatePrintData::HeadNoValue]);
        } else {
            // A heading left alone here would keep what an earlier node put in it.
            head->ResetData();
        }
    }
    if (report)
        report->OnPrintNotify(node, type, VdbRecordsetReport::StageLast);
    if (type == VdbRecordsetReport::PrintTitle) {
        if (column && ids[VReportDatePrintData::Type2Line])
            column->SetDataFixed(ids[VReportDatePrintData::Type2Line]);
    } else if (type == VdbRecordsetReport::PrintClose) {
        if (column) {
            if (date.isValid() && ids[VReportDatePrintData::Type4]) {
                column->SetDataFixed(ids[VReportDatePrintData::Type4]);
                if (ids[VReportDatePrintData::Type4Date])
                    column->SetDataFixedParam(ids[VReportDatePrintData::Type4Date], d);
            } else if (!date.isValid() && ids[VReportDatePrintData::Type4NoValue]) {
                column->SetDataFixed(ids[VReportDatePrintData::Type4NoValue]);
            }
        }
    } else if (column) {
        const int level = report ? report->GetIndexPrintLevel(node) : 0;
        // Only plain lines enter the index, and only when it has a name. The entry is added even
        // if no fixed text is set for a missing date.
        const bool index = type == VdbRecordsetReport::PrintLine && !m_pPrintData->indexName.isEmpty();
        if (date.isValid()) {
            if (ids[VReportDatePrintData::Line]) {
                column->SetDataFixed(ids[VReportDatePrintData::Line]);
                if (ids[VReportDatePrintData::LineDate])
                    column->SetDataFixedParam(ids[VReportDatePrintData::LineDate], d);
            } else {
                column->SetData(d, 1);
            }
            if (index)
                column->IndexAdd(m_pPrintData->indexName, shown(date), level);
        } else {
            if (ids[VReportDatePrintData::LineNoValue])
                column->SetDataFixed(ids[VReportDatePrintData::LineNoValue]);
            if (index)
                column->IndexAdd(m_pPrintData->indexName, Other, level);
        }
    }
    if (report)
        report->OnPrintNotify(node, type, VdbRecordsetReport::StageAfter);
    return true;
}

bool VdbRecordsetOleDateTimeReportGroup::IsPrintNewPage(const VdbRecordsetReportNode *, int)
{
    return m_pOption && m_pOption->IsNewPage();
}

// Withdrawing the permission also makes GetDialog answer null, as it tests the new-page flag.
void VdbRecordsetOleDateTimeReportGroup::SetCanPrintOption(bool can)
{
    VdbRecordsetReportGroup::SetCanPrintOption(can);
    if (m_pOption) {
        m_pOption->m_bAllowNewPage = can;
        m_pOption->m_bAllowInHead = can;
    }
}

QObject *VdbRecordsetOleDateTimeReportGroup::GetDialog(QObject *parent)
{
    if (!m_pOption || !m_pOption->m_bAllowNewPage || !dateDialogHook())
        return nullptr;
    return dateDialogHook()(*m_pOption, parent);
}

void VdbRecordsetOleDateTimeReportGroup::SetDialog(Dialog dialog)
{
    dateDialogHook() = std::move(dialog);
}

void VdbRecordsetOleDateTimeReportGroup::KeyIESerialize(QList<KeyBase *> &keys, VArchive &archive)
{
    if (GetKeyIndex() < 0)
        return; // a group outside any report has no key
    VSerializeVersion(archive, 100, 100);
    if (archive.IsStoring()) {
        // A missing key or one of another type is written as a default date, so the stream keeps
        // the same shape for reading.
        auto *k = dynamic_cast<Key *>(keys.value(GetKeyIndex()));
        archive.WriteOleDate(k ? k->m_date : VArchive::OleDate());
        return;
    }
    auto *k = new Key;
    k->m_date = archive.ReadOleDate();
    // The list is padded with nulls up to this group's index: with index 2 and one key it grows to
    // three. The key already in that place is deleted before being replaced, so the list must own
    // its keys.
    while (keys.size() <= GetKeyIndex())
        keys.append(nullptr);
    delete keys[GetKeyIndex()];
    keys[GetKeyIndex()] = k;
}
