/*
 * Exports, imports and copies the payment table through the same shared templates as the VAT
 * rates, with its own file sign, table name and messages. Import and Copy tell the listeners of
 * s_Sink only after they succeed. The file methods open a path and hand the archive to the stream
 * methods.
 */
#include "VPagamenti.h"
#include "VArchiviCopyMap.h"
#include "VArchiviReferenceFileList_p.h"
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
    return VArchiviReferenceFile_p::ExportList<VPagamentiTable>(m_pDatabase, ar, s_lpszFileSign, s_nFileVersion, progress,
                                                                 selection, idArchivio);
}

int VPagamenti::Import(VArchive &ar, VProgress *progress, QHash<long, long> *ids)
{
    // A zero result returns before the notice, so listeners do not refresh for an import that did
    // not happen.
    if (!VArchiviReferenceFile_p::ImportList<VPagamentiTable, VPagamentiTableUpgrade>(
            m_pDatabase, ar, s_lpszFileSign, s_nFileVersion, kPagMsgBadSign, kPagMsgBadVersion, progress, kPagTable, ids))
        return 0;
    // The notice carries this object's address, while Copy, being static, sends 0.
    s_Sink.SinkAdvise(reinterpret_cast<qintptr>(this));
    return 1;
}

int VPagamenti::ExportFile(const QString &path)
{
    // The lambda runs Export on the archive made for the path, without progress and with the
    // default selection.
    return VArchiviReferenceFile_p::ExportFile(path, [this](VArchive &ar) { return Export(ar, nullptr); });
}

int VPagamenti::ImportFile(const QString &path)
{
    return VArchiviReferenceFile_p::ImportFile(path, [this](VArchive &ar) { return Import(ar, nullptr); });
}

int VPagamenti::Copy(VdbDatabase *target, long, VdbDatabase *source, long sourceArchive, const QString &selection,
                     VArchiviCopyMap *map, VProgress *progress)
{
    const int copied = VArchiviReferenceFile_p::CopyList<VPagamenti, VPagamentiTable>(
        target, source, sourceArchive, selection, map, progress, kPagTable, QStringLiteral("PAG"));
    // CopyList returning 0 means no notice is sent; the value is handed on to the caller either
    // way.
    if (copied)
        s_Sink.SinkAdvise(qintptr(0));
    return copied;
}
