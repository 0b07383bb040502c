#pragma once
#include "dedezov_export.h"
#include <QHash>
#include <QList>
#include <QString>

#include "VSinkServer.h"

class VArchive;
class VArchiviCopyMap;
class VByteBuffer;
class VdbDatabase;
class VProgress;

// The VAT rates of one job database (table Iva): a list of the rates in
// list order for lookups by id or code, and the export, import and copy of
// the table. Whoever shows rates listens to s_Sink.
class DEDEZOV_EXPORT VIVA {
public:
    struct IVA {
        IVA(long id = 0, QString codice = {}, QString descrizione = {}, double aliquota = 0)
            : Id(id), Codice(std::move(codice)), Descrizione(std::move(descrizione)), Aliquota(aliquota)
        {
        }
        long Id;
        QString Codice;
        QString Descrizione; // the plain text of the description
        double Aliquota;     // percent
    };

    // Identification of the export file (frozen: files keep it).
    static const char *const s_lpszFileSign;
    static constexpr qint32 s_nFileVersion = 100;
    static VSinkServer s_Sink;

    explicit VIVA(VdbDatabase *database = nullptr);
    virtual ~VIVA();

    VdbDatabase *GetDatabase() const { return m_pDatabase; }

    // Reads every rate of the database, in list order.
    void Load(VdbDatabase *database);
    void Load();
    void RemoveAll();

    int GetSize() const { return int(m_list.size()); }
    // Throws VException for an index outside the list.
    const IVA &Get(int index) const;
    // 1 and a copy of the rate when the id is listed; else 0, out untouched.
    int Lookup(long id, IVA &out) const;
    // Id of the first rate of that code (without regard to case); 0 when none.
    long FindByCode(const QString &code) const;
    // The rich-text description of row id, read from the database; buffer
    // stays untouched when there is no such row.
    void GetDescrizione(long id, VByteBuffer &buffer) const;

    // Writes the file: head, then the rows (only those a selection names
    // when selection is not null; see VArchiviReferenceFile_p::Select).
    int Export(VArchive &ar, VProgress *progress, const QString &selection = QString(), long idArchivio = 0);
    // Reads a file: all or nothing. Rates of a code already present are
    // updated; ids maps file id -> stored id when given.
    int Import(VArchive &ar, VProgress *progress, QHash<long, long> *ids = nullptr);
    // The same on a file chosen by the user.
    int ExportFile(const QString &path);
    int ImportFile(const QString &path);

    // Copies the rates a selection names from source to target and records
    // every source id -> target id under "Iva". Within one database every id
    // maps to itself and nothing is written.
    static int Copy(VdbDatabase *target, long, VdbDatabase *source, long sourceArchive, const QString &selection,
                    VArchiviCopyMap *map, VProgress *progress);

private:
    VdbDatabase *m_pDatabase;
    QList<IVA> m_list;
    QHash<long, int> m_index;
};
