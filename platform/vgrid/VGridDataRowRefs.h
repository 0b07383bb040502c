#pragma once
#include "vgrid_export.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class VArchive;
class VdbDatabase;
class VGridDataObject;

// Rows of a database grid on the clipboard or in a drag, as references: the
// database, an archive id, what the grid adds to the head, then the row ids
// ended by 0. Whoever takes them in opens the source database (for reading
// only when it is another one) and reads every id before changing anything,
// so that a damaged or hostile stream is refused whole.
class VGRID_EXPORT VGridDataRowRefs {
public:
    // Starts the references when the data asks for mime and there is a
    // database; head writes the grid's own part of the head.
    void Begin(VGridDataObject &data, const QString &mime, const VdbDatabase *database, qint32 archive,
               const std::function<void(VArchive &)> &head = {});
    void Add(long id);
    // Hands the references over unless the data refused them.
    void End(VGridDataObject &data, const QString &mime);
    bool IsActive() const { return m_active; }

    // The database the references come from: target itself, or sourceDb
    // opened for reading; archive gets the archive id of the head.
    static VdbDatabase *ReadHead(VArchive &ar, VdbDatabase &sourceDb, VdbDatabase *target, qint32 &archive);
    // The row ids up to the closing 0; a negative id or more than max ids
    // refuse the stream with the message (VException).
    static QList<long> ReadIds(VArchive &ar, int max, const QString &message);

private:
    QByteArray m_stream;
    bool m_active = false;
};
