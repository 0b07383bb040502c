#pragma once
#include "dedezov_export.h"
#include "COpenSaveArchivio.h"

#include <QList>
#include <QString>

class VArchivi;
class VdbDatabase;

// The library's functions that let the user choose or create an archive in
// the archive browser or the new-archive sheet. The choosing ones answer
// the catalogue id (0 on cancel or failure); those that open answer a new
// open archive object that the caller owns, or null. A null database is the
// current one where said; a database that is not open gives 0 at once.

// The row the user picks for opening (any type).
DEDEZOV_EXPORT VArchivi *VArchiviOpen(VdbDatabase *database);
// Open mode over every type, without the database button.
DEDEZOV_EXPORT long VArchiviSelectAllType(VdbDatabase *database);
// Select (create 0) or select-or-create (create 1) among the types; what
// VArchiviSelect runs.
DEDEZOV_EXPORT long VArchiviSelectInBrowser(VdbDatabase *database, int create, const QList<int> &types);
// As VArchiviSelectInBrowser with the database button changing this
// dialog's database only; the first type preselected. Throws VException
// without a type. `database` receives the database chosen.
DEDEZOV_EXPORT long VArchiviSelectWithDatabase(VdbDatabase *&database, int create, const QList<int> &types);
// As VArchiviSelectInBrowser starting in the folder, without leaving it.
DEDEZOV_EXPORT long VArchiviSelectInWork(VdbDatabase *database, long folder, int create, const QList<int> &types);
// Select-or-create in the folder; a new archive of the type is made from
// the model without asking.
DEDEZOV_EXPORT long VArchiviSelectCreateInWork(VdbDatabase *database, long folder, int type, const QString &model);
// Creates an archive in the folder: with a name without dialog (a free
// name "name(n)" when taken), else through the sheet or the browser in save
// mode. All or nothing: a failed model import removes the row again.
DEDEZOV_EXPORT long VArchiviCreateInWork(VdbDatabase *database, long folder, int type, const QString &model, int noNew,
                                         const QString &name);
// Creates an archive of references to files (type 13) in the folder
// through the browser in save mode, the name field holding the name (or a
// free "name(n)"); the new id, 0 on cancel or failure.
DEDEZOV_EXPORT long VArchiviCreateInWorkFileReference(VdbDatabase *database, long folder, const QString &name);
// The new-archive sheet over the types, then the archive initialised.
DEDEZOV_EXPORT long VArchiviCreateNew(VdbDatabase *database, const QList<int> &types);
// A new archive made with the new-archive sheet, open.
DEDEZOV_EXPORT VArchivi *VArchiviNew(VdbDatabase *database, long folder, int reference);

// The path of a new row: folder path, name and the kind's extension (none
// for a folder).
DEDEZOV_EXPORT QString VArchiviNewPath(const QString &folder, const QString &name, int type);

// The model dialog offering only models of the type: true and the chosen
// model file (empty when none was chosen) on OK; false on cancel.
DEDEZOV_EXPORT bool VArchiviSelectModels(int type, QString &model);

// The browser page that creates inside a job: a preset model answers the
// model question without asking when exactly one type is allowed.
class DEDEZOV_EXPORT VArchiviSelectCreateInWorkDialog : public COpenSaveArchivio {
public:
    VArchiviSelectCreateInWorkDialog(unsigned mode, VdbDatabase *database) : COpenSaveArchivio(mode, database) {}
    QString m_strModel;
    bool SelectModel(unsigned char *type, QString *modelPath) override;
};
