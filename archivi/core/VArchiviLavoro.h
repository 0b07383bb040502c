#pragma once
#include "dedezov_export.h"
#include "VArchivi.h"

#include <QHash>

class VArchiviCreateLavoro;

// The job archive: a whole database (opened without a row) or one job row
// of the catalogue. Its export writes every archive of the job, each after
// the archives it refers to, into one stream; its import makes them again
// under a job.
//
// Job export stream, little-endian, one entry per archive:
//   int32 1, int32 id (ignored on import), string name, int32 type,
//   int32 job flag, then a section with the archive's own export;
// then int32 0.
class DEDEZOV_EXPORT VArchiviLavoro : public VArchivi {
public:
    VArchiviLavoro();
    ~VArchiviLavoro() override;

    static VArchiviCreate *GetTypeCreateObject();
    // Lets the job kind make these objects (done at load).
    static void Install();

    void OnCloseArchive() override;
    int GetType() override { return NoType; }
    VArchiviCreate *GetTypeCreate() override { return GetTypeCreateObject(); }
    int Import(VArchive &archive, VdbTableMaps *maps, VProgress *progress) override;
    using VArchivi::Import;
    // 1 written; 0 when an archive of the job could not be exported (the
    // user was told; the stream is then not usable).
    int Export(VArchive &archive, VProgress *progress) override;
    using VArchivi::Export;

    // The job's export file (the archive stream form), whole or nothing.
    virtual int Export(const QString &file) { return VArchivi::Export(file, nullptr, 0, nullptr); }
    virtual int Import(const QString &file) { return VArchivi::Import(file, nullptr, 0, nullptr); }
    // The job archive on a whole database (no row).
    virtual int Open(VdbDatabase *database);
    using VArchivi::Open;
    virtual int OnTreeExpanding(void *notify) { Q_UNUSED(notify); return 0; }
    virtual int OnTreeSelChanging(void *notify) { Q_UNUSED(notify); return 0; }
    virtual int OnTreeRClick() { return 0; }

    void ViewArchivi();
    void ViewSingleArchive();

    // Archive objects the job owns; closed and deleted when it closes.
    QHash<long, VArchivi *> &GetMapArchivi() { return m_mapArchivi; }

private:
    QList<long> ExportOrder();
    void CloseArchivi();

    QHash<long, VArchivi *> m_mapArchivi;
};
