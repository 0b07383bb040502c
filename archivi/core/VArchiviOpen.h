#pragma once
#include "dedezov_export.h"
#include <QString>
#include <functional>

class VArchivi;
class VArchiviTable;
class VdbDatabase;

// The library's functions that make and open archive objects for their
// callers. Each returns a new open object of the kind's class, which the
// caller owns and deletes after VArchivi::Close, or null. A null database is
// the current one; a database that is not open makes every function fail
// without a message.

// The row with that id (not in the recycle bin).
DEDEZOV_EXPORT VArchivi *VArchiviOpen(VdbDatabase *database, long id, int reference);
// The row named by folder path, name and IO extension.
DEDEZOV_EXPORT VArchivi *VArchiviOpen(VdbDatabase *database, const QString &name, int reference);
// The unique archive of that kind and base name, made from its model when missing.
DEDEZOV_EXPORT VArchivi *VArchiviOpenUnique(VdbDatabase *database, int reference, const QString &baseName, int type);
// The unique archive "~name.ext", made from the model file when missing.
DEDEZOV_EXPORT VArchivi *VArchiviOpenUnique(VdbDatabase *database, const QString &uniqueName, int reference, const QString &modelFile);

// Adds a folder row below parent (0: the top) named name, or "Nuovo Lavoro"
// when empty, numbered "%s (%d)" when a folder of that name is there; its
// id, 0 on a read-only database or when the row cannot be stored.
DEDEZOV_EXPORT long VArchiviCreateFolder(VArchiviTable *table, long parent, const QString &name = QString());

// Asks the host's main window to open an archive (or make a new one in a
// folder) in a window; the host's answer, null without a host.
DEDEZOV_EXPORT VArchivi *VArchiviOpenFrame(VdbDatabase *database, long id);
DEDEZOV_EXPORT VArchivi *VArchiviNewFrame(VdbDatabase *database, long idFolder);
// The host installs its answer to both requests: request 0x8010 opens the
// id, 0x8011 makes a new archive in the folder.
using VArchiviFrameHost = std::function<VArchivi *(unsigned request, long id, VdbDatabase *database)>;
DEDEZOV_EXPORT void VArchiviSetFrameHost(VArchiviFrameHost host);
