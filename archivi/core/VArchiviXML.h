#pragma once
#include "dedezov_export.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>

class VArchive;
class VArchiviCreate;
class VdbDatabase;

// The XML node that names an archive ("XMLQuarzel": id, name, kind, path
// and note) and the catalogue data an archive export carries besides the
// module's own. An id travels with the extension of its kind ("prc:12"), so
// that it is never read as one of another kind.
class DEDEZOV_EXPORT VArchiviXML {
public:
    // A new node: the document's root when the document is empty, else a
    // child of the root.
    static QDomElement CreateArchive(QDomDocument &document);
    static QDomElement SelectArchive(const QDomDocument &document);
    static void SetArchiveValue(QDomElement &node, VArchiviCreate *kind, long id, const QString &path, const QString &nota);
    static bool GetArchiveName(const QDomElement &node, QString &name);
    static bool GetArchivePercorso(const QDomElement &node, QString &path);
    static bool GetArchiveID(const QDomElement &node, long &id, int type);

    // The catalogue data block: int32 version (102), int32 data-bank flag,
    // the last section (int32) of a data bank, the model name. Reading also
    // accepts versions 100 and 101.
    static void ExportData(VArchive &archive, VdbDatabase *database, long id, long lastSection);
    static void ImportData(VArchive &archive, VdbDatabase *database, long id, long &lastSection);
};
