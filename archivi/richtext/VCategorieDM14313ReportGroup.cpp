/*
 * Groups report rows by work, using the static category tree instead of a database table. A key's
 * number is expanded into its chain of ancestors, which gives one nested report node per step.
 * Codes and texts are then looked up from the node's number, and the layout key stores that number
 * alone.
 */
#include "VCategorieDM14313ReportGroup.h"

#include "VCategorieDM14313.h"
#include "VdbRecordsetReport.h"

#include "VArchive.h"
#include "VByteBuffer.h"
#include "VEditorDocument.h"
#include "VSerializeVersion.h"

VdbRecordsetReportNode *VCategorieDM14313ReportGroup::GetNode(const KeyBase *key, VdbRecordsetReportNode *parent)
{
    const auto *k = dynamic_cast<const VReportIdKey *>(key);
    // A missing key or one of another type counts as 0, which goes to the level's null node.
    const long id = k ? k->m_lId : 0;
    if (!id)
        return GetReport()->GetNodeLevelNull(GetLevel(), parent);
    // The work and its ancestors, then nodes from the top down.
    QList<long> path;
    // Climbs until the parent is 0, prepending each step: if 12 had parent 5 and 5 had parent 0,
    // the path would be 5, 12.
    for (long n = id; n; n = VCategorieDM14313::GetIdParent(int(n)))
        path.prepend(n);
    VdbRecordsetReportNode *node = parent;
    for (long n : std::as_const(path))
        node = GetReport()->GetNodeLevelIdOrder(GetLevel(), n, node);
    return node;
}

bool VCategorieDM14313ReportGroup::Lookup(const VdbRecordsetReportNode *node)
{
    // Valid numbers run from 1 to NodiCount - 1; this check guards the static lookups in GetCode
    // and GetText.
    return node && node->id > 0 && node->id < VCategorieDM14313::NodiCount;
}

QString VCategorieDM14313ReportGroup::CodeText(const VdbRecordsetReportNode *node)
{
    return VCategorieDM14313::GetCodeId(int(node->id));
}

void VCategorieDM14313ReportGroup::Description(const VdbRecordsetReportNode *node, VEditorDocument &document)
{
    document.Empty();
    document.Add(VCategorieDM14313::GetTextId(int(node->id)));
}

QString VCategorieDM14313ReportGroup::GetCode(const VdbRecordsetReportNode *node)
{
    return node && node->id && Lookup(node) ? CodeText(node) : NoValueText();
}

void VCategorieDM14313ReportGroup::GetText(const VdbRecordsetReportNode *node, QString *text, VByteBuffer *rtf, int,
                                           const QStringList *)
{
    const bool has = node && node->id && Lookup(node);
    // With no valid work, empty strings go in and the false flag tells FillText so.
    FillText(has, has ? CodeText(node) : QString(), has ? VCategorieDM14313::GetTextId(int(node->id)).toUtf8() : QByteArray(),
             text, rtf, 0, nullptr);
}

void VCategorieDM14313ReportGroup::KeyIESerialize(QList<KeyBase *> &keys, VArchive &archive)
{
    if (GetKeyIndex() < 0)
        return; // a group outside any report has no key
    VSerializeVersion(archive, 100, 100);
    if (archive.IsStoring()) {
        // value() yields null when the list is shorter than the index, and 0 is then written.
        auto *k = dynamic_cast<VReportIdKey *>(keys.value(GetKeyIndex()));
        archive << qint32(k ? k->m_lId : 0);
        return;
    }
    VReportIdKey *k = KeyPlace(keys);
    // A fixed 32-bit value, because the width of long differs between platforms.
    qint32 id = 0;
    archive >> id;
    k->m_lId = id;
}
