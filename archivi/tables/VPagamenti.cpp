#include "VPagamenti.h"
#include "VArchiviCopyMap.h"
#include "VArchiviReferenceFile_p.h"
#include "VPagamentiTable.h"
#include "VPagamentiTableUpgrade.h"

#include "VdbDatabase.h"
#include "VdbTableMaps.h"
#include "VArchive.h"
#include "VException.h"

namespace {

const QString kPagTable = QStringLiteral("Pagamenti");
constexpr int kPagMsgBadSign = 15436;
constexpr int kPagMsgBadVersion = 15437;

} // namespace

const char *const VPagamenti::s_lpszFileSign = "Quarzel Pagamenti";
VSinkServer VPagamenti::s_Sink;

VPagamenti::~VPagamenti() = default;

int VPagamenti::Export(VArchive &ar, VProgress *progress, const QString &selection, long idArchivio)
{
    try {
        VPagamentiTable table(m_pDatabase);
        table.Open();
        table.ResetSelect();
        if (!selection.isNull())
            VArchiviReferenceFile_p::Select(table, selection, idArchivio);
        VArchiviReferenceFile_p::WriteHead(ar, QString::fromLatin1(s_lpszFileSign), s_nFileVersion);
        return table.Export(ar, 0, progress, nullptr, selection.isNull() ? 0 : 1);
    } catch (const VException &e) {
        e.ReportError();
        return 0;
    }
}

int VPagamenti::Import(VArchive &ar, VProgress *progress, QHash<long, long> *ids)
{
    try {
        VPagamentiTable table(m_pDatabase);
        table.Open();
        qint32 version = 0;
        if (!VArchiviReferenceFile_p::ReadHead(ar, QString::fromLatin1(s_lpszFileSign), kPagMsgBadSign, 100,
                                               s_nFileVersion, kPagMsgBadVersion, version))
            return 0;
        VdbTableMaps maps;
        VPagamentiTableUpgrade upgrade;
        if (!table.Import(unsigned(version), ar, &maps, progress, 0, 0, &upgrade, 1))
            return 0;
        if (ids)
            VArchiviReferenceFile_p::CopyPairs(maps, kPagTable, *ids);
        table.Close();
    } catch (const VException &e) {
        e.ReportError();
        return 0;
    }
    s_Sink.SinkAdvise(reinterpret_cast<qintptr>(this));
    return 1;
}

int VPagamenti::ExportFile(const QString &path)
{
    return VArchiviReferenceFile_p::ExportFile(path, [this](VArchive &ar) { return Export(ar, nullptr); });
}

int VPagamenti::ImportFile(const QString &path)
{
    return VArchiviReferenceFile_p::ImportFile(path, [this](VArchive &ar) { return Import(ar, nullptr); });
}

int VPagamenti::Copy(VdbDatabase *target, long, VdbDatabase *source, long sourceArchive, const QString &selection,
                     VArchiviCopyMap *map, VProgress *progress)
{
    if (!target || !source)
        return 0;
    if (target->IsSame(*source)) {
        try {
            VPagamentiTable table(source);
            table.Open();
            if (map)
                for (auto *item = table.GetFirst(); item; item = item->GetNext())
                    map->Set(kPagTable, item->GetId(), item->GetId());
        } catch (const VException &e) {
            e.ReportError();
            return 0;
        }
        s_Sink.SinkAdvise(qintptr(0));
        return 1;
    }
    VPagamenti from(source), to(target);
    QHash<long, long> ids;
    const int copied = VArchiviReferenceFile_p::CopyThroughFile(
        QStringLiteral("PAG"), [&](VArchive &ar) { return from.Export(ar, progress, selection, sourceArchive); },
        [&](VArchive &ar) { return to.Import(ar, progress, &ids); });
    if (map)
        for (auto it = ids.cbegin(); it != ids.cend(); ++it)
            map->Set(kPagTable, it.key(), it.value());
    s_Sink.SinkAdvise(qintptr(0));
    return copied;
}
