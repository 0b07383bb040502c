#pragma once
#include "dedezov_export.h"
#include "VdbDateColumn.h"
#include "VdbLongBinaryColumn.h"
#include "VdbLongColumn.h"
#include "VdbRecordset.h"
#include "VdbRecordsetDeleteCheck.h"
#include "VdbTextColumn.h"

#include <QDateTime>
#include <QHash>
#include <QString>

class VArchive;
class VProgress;

// The revisions of the archives (table ArchiviRevisione): number, date,
// rich-text description, author, backup file and issued document. They
// travel inside an archive's own export stream, with the ids that point to
// the archive, the author and the document remapped on import.
class DEDEZOV_EXPORT VArchiviRevisioniTable : public VdbRecordset, public VdbRecordsetDeleteCheck {
public:
    explicit VArchiviRevisioniTable(VdbDatabase *database = nullptr);
    ~VArchiviRevisioniTable() override;

    // The revisions of one archive (0: of all), by number; the archive is
    // also given to new rows. 1, or 0 after a reported failure. The first
    // revision is then current.
    int Open(long idArchivio);
    using VdbRecordset::Open;

    // Walk of the open rows in their order.
    bool IsEOF() const { return m_cursor.IsNull(); }
    void MoveFirst();
    void MoveNext();

    long GetId() const { return m_Id.GetValue(); }
    long GetNumero() const { return m_Numero.GetValue(); }
    // A file name in the database's backup folder; empty without a backup.
    QString GetBackupFileName() const { return m_BackupFileName.GetValue(); }

    void GetDescrizione();
    void SetDescrizione();

    // Writes the open rows: per row int32 1, int32 archive, Numero,
    // Descrizione, Data, int32 author, BackupFileName, int32 document (the
    // columns in the layer's stream form); then int32 0. 0 when stopped.
    int Export(VArchive &ar, long, VProgress *progress);
    // Reads rows written by Export, all or nothing. Each map (old id -> new
    // id) is optional: without the archive map the rows go to the archive
    // the table was opened for; without the author or document map those
    // ids are not stored; an id absent from its map is stored unchanged.
    int Import(VArchive &ar, const QHash<long, long> *archives, const QHash<long, long> *authors,
               const QHash<long, long> *documents, VProgress *progress);

    VdbLongColumn m_Id;
    VdbLongColumn m_IdArchivio;
    VdbDateColumn m_Data;
    VdbLongColumn m_Numero;
    VdbLongBinaryColumn m_Descrizione;
    VdbTextColumn m_DescrizioneView{250};
    VdbLongColumn m_IdSoggettiAutore;
    VdbTextColumn m_BackupFileName{255};
    VdbLongColumn m_IdElaborato;

private:
    VdbBookmark m_cursor;
};

// The archive's last revision: its id, number and date. An archive without
// revisions gets revision 0, dated at the archive's creation (with its
// owner as author on a server database).
DEDEZOV_EXPORT long VArchiviGetLastRevisione(VdbDatabase *database, long idArchivio, long &numero, QDateTime &data);
