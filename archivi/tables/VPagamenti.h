#pragma once
#include "dedezov_export.h"
#include <QHash>
#include <QString>

#include "VSinkServer.h"

class VArchive;
class VArchiviCopyMap;
class VdbDatabase;
class VProgress;

// The payment terms of one job database (table Pagamenti): export, import
// and copy of the table. Unlike the VAT rates no list is kept in memory;
// whoever shows terms listens to s_Sink.
class DEDEZOV_EXPORT VPagamenti {
public:
    static const char *const s_lpszFileSign; // frozen: files keep it
    static constexpr qint32 s_nFileVersion = 101;
    static VSinkServer s_Sink;

    explicit VPagamenti(VdbDatabase *database = nullptr) : m_pDatabase(database) {}
    VPagamenti(const VPagamenti &) = default;
    VPagamenti &operator=(const VPagamenti &) = default;
    virtual ~VPagamenti();

    VdbDatabase *GetDatabase() const { return m_pDatabase; }

    int Export(VArchive &ar, VProgress *progress, const QString &selection = QString(), long idArchivio = 0);
    // All or nothing; terms of a name already present are updated.
    int Import(VArchive &ar, VProgress *progress, QHash<long, long> *ids = nullptr);
    int ExportFile(const QString &path);
    int ImportFile(const QString &path);
    // As VIVA::Copy, under "Pagamenti".
    static int Copy(VdbDatabase *target, long, VdbDatabase *source, long sourceArchive, const QString &selection,
                    VArchiviCopyMap *map, VProgress *progress);

private:
    VdbDatabase *m_pDatabase;
};
