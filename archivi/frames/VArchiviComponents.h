#pragma once
#include "dedezov_export.h"
#include <QList>
#include <QSet>
#include <QString>
#include <functional>

class QDataStream;
class VArchive;
class VArchiviComponentSource;
class VdbDatabase;

// The optional components enabled for one archive: codes 20 to 59 in order of
// insertion, each at most once (except as the database returns them). Kept in
// the table ArchiviComponent, where a row 0 means "the defaults of the type".
class DEDEZOV_EXPORT VArchiviComponents {
public:
    static constexpr int FirstComponent = 20;
    static constexpr int LastComponent = 59;
    // Version written in front of the components stream.
    static constexpr qint32 StreamVersion = 100;
    // Type looked up for an archive that has no catalogue row.
    static constexpr int NoType = 255;
    // Message shown when the components of an archive cannot be read.
    static constexpr int LoadErrorMessageID = 15011;

    // Maps a type code to its type object (null when none is registered).
    using TypeFinder = std::function<const VArchiviComponentSource *(int typeCode)>;

    VArchiviComponents();

    int GetSize() const { return int(m_codes.size()); }
    bool IsEmpty() const { return m_codes.isEmpty(); }
    // Code at that index; an index outside the set throws VException.
    int operator[](int index) const;
    const QList<int> &GetCodes() const { return m_codes; }
    void RemoveAll() { m_codes.clear(); }

    // Display name of a component code; a null string outside 20 to 59.
    static QString GetName(int code);
    // Library string that names a code; 0 outside 20 to 59.
    static int GetNameID(int code);
    static bool IsValidCode(int code) { return code >= FirstComponent && code <= LastComponent; }

    int IsComponent(int code) const;
    void Add(int code);
    void Remove(int code);
    // Removes the code when present, else appends it.
    void Change(int code);
    void Copy(const VArchiviComponents &other);

    // Reads the set of an archive; a row 0 stands for the defaults of the
    // archive's type, which replace it unless the database is read-only.
    // Failures are shown to the user; what was read before stays.
    void Load(VdbDatabase *database, long archiveId);
    // Rewrites the rows of an archive from the set (codes 20 to 59 only), in
    // one transaction; database errors reach the caller.
    void Save(VdbDatabase *database, long archiveId) const;
    // Copies the rows of one archive to another, maybe in another database.
    // A source that cannot be read throws and leaves the destination as it was.
    static int Copy(VdbDatabase *destination, long destinationId, VdbDatabase *source, long sourceId);

    // The components stream inside archive export files, little-endian
    // int32: version 100, each code in set order, then 0. Import empties the
    // set and adds the codes read when replace is non-zero; otherwise it only
    // reads past them. A stream of the wrong direction or one that ends early
    // throws VException.
    void Export(QDataStream &stream) const;
    void Import(QDataStream &stream, int replace);
    // The same stream inside an archive export; the stream's own exceptions
    // reach the caller.
    void Export(VArchive &archive) const;
    void Import(VArchive &archive, int replace);

    // Adds the defaults of a type: its own components, then those of every
    // type it refers to, each type visited once (cycles of references end).
    void LoadAllComponent(const VArchiviComponentSource *type);
    void LoadAllComponent(int typeCode);

    // How type codes are resolved; the archive types install it at start-up.
    static void SetTypeFinder(TypeFinder finder);
    static const VArchiviComponentSource *FindType(int typeCode);

    friend bool operator==(const VArchiviComponents &a, const VArchiviComponents &b)
    {
        return a.m_codes == b.m_codes;
    }

private:
    void LoadRows(VdbDatabase *database, long archiveId);
    void LoadAllComponent(const VArchiviComponentSource *type, QSet<int> &visited);

    QList<int> m_codes;
};
