/*
 * Moves the event categories between the database and an archive stream: first a head with sign
 * and version, then the rows. The two file methods wrap the stream methods in the shared file
 * helpers and pass no progress. A VException is reported inside Export and Import and turned into
 * 0, so callers have to judge by the result.
 */
#include "VArchiviEventiCategoria.h"
#include "VArchiviEventiCategoriaTable.h"
#include "VArchiviReferenceFile_p.h"

#include "VArchive.h"
#include "VdbTransaction.h"
#include "VException.h"

namespace {
constexpr int kEvtMsgBadSign = 15073;
constexpr int kEvtMsgBadVersion = 15074;
} // namespace

const char *const VArchiviEventiCategoria::s_lpszFileSign = "Quarzel EventiCategoria";

VArchiviEventiCategoria::~VArchiviEventiCategoria() = default;

int VArchiviEventiCategoria::Export(VArchive &ar, VProgress *progress)
{
    try {
        VArchiviEventiCategoriaTable table(m_pDatabase);
        // Every row in list order: the table's own order by name is for lists.
        table.VdbRecordset::Open();
        VArchiviReferenceFile_p::WriteHead(ar, QString::fromLatin1(s_lpszFileSign), s_nFileVersion);
        return table.Export(ar, 0, progress, nullptr, 0);
    } catch (const VException &e) {
        e.ReportError();
        return 0;
    }
}

int VArchiviEventiCategoria::Import(VArchive &ar, VProgress *progress)
{
    try {
        // The whole file or nothing of it.
        VdbTransaction transaction(m_pDatabase);
        // Declared after the transaction, so the table is destroyed first and the transaction
        // outlives it on every way out.
        VArchiviEventiCategoriaTable table(m_pDatabase);
        table.Open();
        qint32 version = 0;
        if (!VArchiviReferenceFile_p::ReadHead(ar, QString::fromLatin1(s_lpszFileSign), kEvtMsgBadSign, 100, s_nFileVersion,
                                               kEvtMsgBadVersion, version))
            return 0;
        if (!table.Import(unsigned(version), ar, nullptr, progress, 0, 0, nullptr, 0))
            return 0;
        // Comes before the commit, so an exception thrown at the end of the file still leaves all
        // imported rows uncommitted.
        VArchiviReferenceFile_p::ReadEnd(ar);
        transaction.CommitTrans();
        return 1;
    } catch (const VException &e) {
        e.ReportError();
        return 0;
    }
}

int VArchiviEventiCategoria::ExportFile(const QString &path)
{
    return VArchiviReferenceFile_p::ExportFile(path, [this](VArchive &ar) { return Export(ar, nullptr); });
}

int VArchiviEventiCategoria::ImportFile(const QString &path)
{
    return VArchiviReferenceFile_p::ImportFile(path, [this](VArchive &ar) { return Import(ar, nullptr); });
}
