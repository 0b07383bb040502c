/*
 * Prints the level of a report whose key is one record id, as columns, as a page heading or into a
 * free document, and stores that key. The printing methods first require a nonzero node id and a
 * successful Lookup, and only then ask for the description and code; without them a no-value form
 * is printed, if there is one. PrintDocument gives the description to them all. Columns, head and
 * the ids of fixed texts come from m_pPrintData, where id 0 means there is no such text. KeyWrite
 * and KeyRead mirror each other field by field.
 */
#include "VReferenceReportGroup.h"

#include "VArchiviResource.h"
#include "VReportPrintContext.h"
#include "VdbRecordsetReport.h"

#include "RtfAnalizeText.h"
#include "VArchive.h"
#include "VByteBuffer.h"
#include "VSerializeVersion.h"
#include "VdbTableMaps.h"
#include "VEditorDocument.h"
#include "VPColumnRtf.h"
#include "VPHeadFootDataRtf.h"

#include <climits>

namespace {
VReferenceReportGroup::Dialog &referenceDialogHook()
{
    static VReferenceReportGroup::Dialog d;
    return d;
}

// Indent of one level of a tree column, in twips.
constexpr int LevelIndent = 284;
} // namespace

VReferenceReportGroup::VReferenceReportGroup() = default;
VReferenceReportGroup::~VReferenceReportGroup() = default;

QString VReferenceReportGroup::NoValueText()
{
    return VArchiviResource().LoadString(15284);
}

VdbRecordsetReportGroup::KeyBase *VReferenceReportGroup::KeyCreate()
{
    return new VReportIdKey(MapName());
}

int VReferenceReportGroup::GetKey(const VdbRecordsetReportNode *node, KeyBase &key)
{
    auto *k = dynamic_cast<VReportIdKey *>(&key);
    if (!k || !node)
        return 0;
    k->m_lId = node->id;
    return 1;
}

QString VReferenceReportGroup::GetIndexPrintName() const
{
    return m_pPrintData ? m_pPrintData->indexName : QString();
}

const QStringList *VReferenceReportGroup::languages() const
{
    return m_pPrintData && m_pPrintData->context ? m_pPrintData->context->languages : nullptr;
}

void VReferenceReportGroup::PrintDocument(const VdbRecordsetReportNode *node, VEditorDocument &document, int breve)
{
    Description(node, document);
    // Plain text skips the analysis; other descriptions pass through it with the languages of the
    // print context, or null without one.
    if (!IsPlainText())
        RtfAnalizeText(document, languages(), 1, breve, 1);
}

void VReferenceReportGroup::Print(const VdbRecordsetReportNode *node, VEditorDocument &document)
{
    VEditorDocument d;
    if (!node || !node->id || !Lookup(node)) {
        d.AddParagraph(VEditorParagraph());
        document.AddDocument(d);
        return;
    }
    // Short form without options; with them it must be both allowed and switched on.
    const bool breve = !m_pOption || (m_pOption->m_bAllowBreve && m_pOption->m_bBreve);
    PrintDocument(node, d, breve ? 1 : 0);
    const QString code = CodeText(node);
    if (!code.isEmpty()) {
        // The code goes in at paragraph 0, so an empty description first needs a paragraph to hold
        // it.
        if (d.GetParagraphCount() == 0)
            d.AddParagraph(VEditorParagraph());
        d.Insert({0, 0}, code + QStringLiteral(" - "));
    }
    document.AddDocument(d);
}

void VReferenceReportGroup::setData(VPColumnRtf *column, VEditorDocument &document, const VdbRecordsetReportNode *node)
{
    if (column == m_pPrintData->tree) {
        // Only the tree column is indented: level 2 gives 2 * 284 = 568 twips. Without a report
        // the level is 0.
        const int level = GetReport() ? GetReport()->GetLevelPrintable(node) : 0;
        document.AddParagraphIndent(level * LevelIndent, 0, 0, INT_MAX);
    }
    column->SetData(document, 1);
}

void VReferenceReportGroup::setLine(VPColumnRtf *column, int fixedId, int descriptionId, int codeId,
                                    const VEditorDocument &description, const QString &code,
                                    const VdbRecordsetReportNode *node)
{
    // The fixed text goes in first because the parameters are filled into it.
    column->SetDataFixed(fixedId);
    if (descriptionId)
        column->SetDataFixedParam(descriptionId, description);
    if (codeId)
        column->SetDataFixedParam(codeId, code);
    if (column == m_pPrintData->tree) {
        // The indent applies to the finished line, so the column's data is read back after the
        // parameters are in, indented and set again.
        VEditorDocument d(column->GetData());
        setData(column, d, node);
    }
}

// Answers false only when the group cannot print yet; true does not promise that a column was
// filled.
bool VReferenceReportGroup::Print(const VdbRecordsetReportNode *node, int type)
{
    if (!m_pPrintData || !m_pPrintData->context || !IsReady())
        return false;
    VdbRecordsetReport *report = GetReport();
    VPColumnRtf *column = m_pPrintData->tree ? m_pPrintData->tree : m_pPrintData->description;
    const int *ids = m_pPrintData->ids;
    if (report) {
        // The report hears of the node before the lookup and before a column changes;
        // IsPrintNewPage is called between the two notices and its answer is not used here.
        report->OnPrintNotify(node, type, VdbRecordsetReport::StageFirst);
        report->IsPrintNewPage(node, type);
        report->OnPrintNotify(node, type, VdbRecordsetReport::StageMiddle);
    }
    const bool has = node && node->id && Lookup(node);
    const QString code = has ? CodeText(node) : QString();
    if (type == VdbRecordsetReport::PrintTitle) {
        if (column && ids[VReportPrintData::Type2Line])
            column->SetDataFixed(ids[VReportPrintData::Type2Line]);
    } else if (type == VdbRecordsetReport::PrintLine || type == VdbRecordsetReport::PrintSummary
               || type == VdbRecordsetReport::PrintContinued) {
        if (column) {
            if (has) {
                VEditorDocument d;
                PrintDocument(node, d, IsBreve() ? 1 : 0);
                if (ids[VReportPrintData::Line])
                    setLine(column, ids[VReportPrintData::Line], ids[VReportPrintData::LineDescription],
                            ids[VReportPrintData::LineCode], d, code, node);
                else
                    setData(column, d, node);
                // Only PrintLine adds to the index, so summaries and continued lines do not repeat
                // an entry. The entry is built anew because it is in short form whatever the
                // option says.
                if (type == VdbRecordsetReport::PrintLine && !m_pPrintData->indexName.isEmpty()) {
                    VEditorDocument entry;
                    PrintDocument(node, entry, 1);
                    column->IndexAdd(m_pPrintData->indexName, code, entry, report ? report->GetIndexPrintLevel(node) : 0);
                }
            } else {
                if (ids[VReportPrintData::LineNoValue])
                    column->SetDataFixed(ids[VReportPrintData::LineNoValue]);
                // A line without a value is still indexed, under the code the report gives, or an
                // empty one without a report.
                if (type == VdbRecordsetReport::PrintLine && !m_pPrintData->indexName.isEmpty())
                    column->IndexAdd(m_pPrintData->indexName, report ? report->GetCode(node) : QString(),
                                     report ? report->GetIndexPrintLevel(node) : 0);
            }
        }
        // Outside the column test, so the code columns are filled even when there is no
        // description column.
        if (has) {
            for (VPColumnRtf *c : {m_pPrintData->code, m_pPrintData->code2})
                if (c)
                    c->SetData(code);
        }
    } else if (type == VdbRecordsetReport::PrintClose && column) {
        if (has && ids[VReportPrintData::Type4]) {
            VEditorDocument d;
            PrintDocument(node, d, IsBreve() ? 1 : 0);
            setLine(column, ids[VReportPrintData::Type4], ids[VReportPrintData::Type4Description],
                    ids[VReportPrintData::Type4Code], d, code, node);
        } else if (!has && ids[VReportPrintData::Type4NoValue]) {
            column->SetDataFixed(ids[VReportPrintData::Type4NoValue]);
        }
    }
    if (report)
        report->OnPrintNotify(node, type, VdbRecordsetReport::StageAfter);
    return true;
}

bool VReferenceReportGroup::PrintHead(const VdbRecordsetReportNode *node, int type)
{
    if (type != VdbRecordsetReport::PrintLine && type != VdbRecordsetReport::PrintTitle
        && type != VdbRecordsetReport::PrintContinued)
        return false;
    VPHeadFootDataRtf *head = m_pPrintData ? m_pPrintData->head : nullptr;
    if (!m_pPrintData || !m_pPrintData->context || !head || !m_pOption)
        return false;
    // The heading follows the node the report holds for this level, not the one passed in.
    const VdbRecordsetReportNode *shown = GetReport() ? GetReport()->GetPrintHead(GetLevel()) : nullptr;
    if (!m_pOption->IsInHead() || !shown) {
        // Reset rather than left alone, so data set for an earlier node is not kept.
        head->ResetData();
        return false;
    }
    Q_UNUSED(node);
    const int *ids = m_pPrintData->ids;
    if (shown->id && Lookup(shown)) {
        VEditorDocument d;
        PrintDocument(shown, d, 1);
        if (ids[VReportPrintData::Head]) {
            head->SetDataFixed(ids[VReportPrintData::Head]);
            if (ids[VReportPrintData::HeadDescription])
                head->SetDataFixedParam(ids[VReportPrintData::HeadDescription], d);
            if (ids[VReportPrintData::HeadCode])
                head->SetDataFixedParam(ids[VReportPrintData::HeadCode], CodeText(shown));
        } else {
            head->SetData(d, 1);
        }
    } else if (ids[VReportPrintData::HeadNoValue]) {
        head->SetDataFixed(ids[VReportPrintData::HeadNoValue]);
    } else {
        head->ResetData();
    }
    return true;
}

bool VReferenceReportGroup::IsPrintNewPage(const VdbRecordsetReportNode *, int)
{
    return m_pOption && m_pOption->IsNewPage();
}

void VReferenceReportGroup::SetCanPrintOption(bool can)
{
    VdbRecordsetReportGroup::SetCanPrintOption(can);
    // The short-form permission is not touched, so GetDialog can still offer that setting after
    // can is false.
    if (m_pOption) {
        m_pOption->m_bAllowNewPage = can;
        m_pOption->m_bAllowInHead = can;
    }
}

QObject *VReferenceReportGroup::GetDialog(QObject *parent)
{
    if (!m_pOption || (!m_pOption->m_bAllowNewPage && !m_pOption->m_bAllowBreve) || !referenceDialogHook())
        return nullptr;
    return referenceDialogHook()(*m_pOption, DialogName(), parent);
}

void VReferenceReportGroup::SetDialog(Dialog dialog)
{
    referenceDialogHook() = std::move(dialog);
}

void VReferenceReportGroup::KeyWrite(QList<KeyBase *> &keys, VArchive &archive,
                                     const std::function<std::optional<QString>(long)> &codeOf)
{
    VSerializeVersion(archive, 100, 100);
    auto *k = dynamic_cast<VReportIdKey *>(keys.value(GetKeyIndex()));
    // A record without a code is written as id 0 and the string is left out; value() gives null
    // for an index past the end.
    const std::optional<QString> code = k && k->m_lId ? codeOf(k->m_lId) : std::nullopt;
    archive << qint32(code ? k->m_lId : 0);
    if (code)
        archive << *code;
}

VReportIdKey *VReferenceReportGroup::KeyRead(QList<KeyBase *> &keys, VArchive &archive, const VdbTableMaps *maps,
                                             QString &code, bool &mapped)
{
    VSerializeVersion(archive, 100, 100);
    VReportIdKey *k = KeyPlace(keys);
    qint32 id = 0;
    archive >> id;
    k->m_lId = id;
    mapped = false;
    code.clear();
    // Id 0 has no code string behind it in the stream, so reading one would take the bytes of
    // whatever follows.
    if (!id)
        return k;
    archive >> code;
    long newId = 0;
    // With a map from 12 to 40 a stored 12 becomes 40; with no match the stored id stays and
    // mapped remains false.
    if (maps && maps->Get(MapName(), id, newId)) {
        k->m_lId = newId;
        mapped = true;
    }
    return k;
}

VReportIdKey *VReferenceReportGroup::KeyPlace(QList<KeyBase *> &keys)
{
    auto *k = static_cast<VReportIdKey *>(KeyCreate());
    // An index of 2 on an empty list pads it to three entries. The list owns its keys, so the old
    // one is deleted before its slot is reused; the cast above relies on KeyCreate making a
    // VReportIdKey.
    while (keys.size() <= GetKeyIndex())
        keys.append(nullptr);
    delete keys[GetKeyIndex()];
    keys[GetKeyIndex()] = k;
    return k;
}

void VReferenceReportGroup::FillText(bool hasValue, const QString &plain, const QByteArray &rich, QString *text,
                                     VByteBuffer *rtf, int analyse, const QStringList *languages)
{
    if (!hasValue) {
        if (text)
            *text = NoValueText();
        if (rtf)
            rtf->Set(NoValueText().toUtf8());
        return;
    }
    if (text)
        *text = plain;
    if (!rtf)
        return;
    // Stored bytes go out unchanged when no analysis is wanted; otherwise they are loaded,
    // analysed and saved again.
    if (!analyse || IsPlainText()) {
        rtf->Set(rich);
        return;
    }
    VEditorDocument d;
    d.Load(rich);
    RtfAnalizeText(d, languages, 1, IsBreve() ? 1 : 0, 1);
    rtf->Set(d.Save());
}
