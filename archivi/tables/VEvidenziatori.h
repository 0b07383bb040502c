#pragma once
#include "dedezov_export.h"
#include "VEvidenziatore.h"

#include <QHash>
#include <QList>

class VArchive;
class VArchiviCopyMap;
class VdbDatabase;

// The highlighters of one list of an archive, kept in memory for the lists
// and prints that ask for them row by row, and the exchange of that list.
class DEDEZOV_EXPORT VEvidenziatori {
public:
    using Evidenziatore = VEvidenziatore;

    VEvidenziatori() = default;
    virtual ~VEvidenziatori();

    // Reads the list; a failure ends it with what was read.
    void Load(VdbDatabase *database, long idArchivio, unsigned char listType);
    void RemoveAll();
    int GetSize() const { return int(m_list.size()); }
    const Evidenziatore &Get(int index) const { return m_list.at(index); }

    // Adds a highlighter at the end of the list; its index, or -1 after a
    // failure (the list then unchanged).
    int Add(Evidenziatore &item);
    // Index of the first highlighter of that name (without regard to case), -1.
    int Find(const QString &name) const;
    int Lookup(long id, Evidenziatore &out) const;
    // A row without a known highlighter is shown, printed and locked alike:
    // an id not in the list answers 1 to all three.
    int IsVisible(long id) const;
    int IsLock(long id) const;
    int IsPrint(long id) const;
    // 1 when some highlighter hides its rows.
    int IsHidden() const;
    static int IsHidden(VdbDatabase *database, long idArchivio, unsigned char listType);

    // The list inside an archive stream: int32 version 100, then the rows.
    static int Export(VArchive &ar, VdbDatabase *database, long idArchivio, unsigned char listType);
    // Reads a list written by Export into the archive's list, all or
    // nothing; ids maps file id -> new id. Another version is refused.
    static int Import(VArchive &ar, VdbDatabase *database, long idArchivio, unsigned char listType, QHash<long, long> &ids);
    // Copies the list of one archive to another (also within one database:
    // the rows are new) and records the ids under "Evidenziatori".
    static int Copy(VdbDatabase *target, long targetArchive, VdbDatabase *source, long sourceArchive,
                    unsigned char listType, VArchiviCopyMap *map);

private:
    QList<Evidenziatore> m_list;
    QHash<long, int> m_index;
    VdbDatabase *m_pDatabase = nullptr;
    long m_idArchivio = 0;
    unsigned char m_listType = 0;
};
