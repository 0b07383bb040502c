#pragma once
#include "dedezov_export.h"
#include <QList>
#include <QString>

#include "VdbValues.h"

class VArchivi;
class VdbDatabase;

// The archives open in this process and, on server databases, the rows of
// the table ArchiviAperti through which every process tells the others
// which archives it has open.
class DEDEZOV_EXPORT VArchiviAperti {
public:
    struct ListArchivi {
        VArchivi *archive = nullptr;
        int reference = 0;
        long idRow = 0; // row of ArchiviAperti written for it; 0 when none
    };
    static QList<ListArchivi> s_listArchivi;

    static constexpr int MsgAlreadyOpen = 15003;

    // The first listed archive on the same database with that id and kind
    // (any kind for 255); null when none.
    static VArchivi *GetArchivio(VdbDatabase &database, long id, int type);
    // The same among archives not opened by reference.
    static VArchivi *GetArchivioNoRif(VdbDatabase &database, long id, int type);
    // Whether a listed archive uses that very database object.
    static int IsArchivioUseDatabase(VdbDatabase *database);
    // Whether multi-user tracking is switched on (setting, default on).
    static int IsActivated();

    // Whether a program other than this one's windows has the archive open
    // (on a server, one that holds the archive's mark; see VdbSessionMark).
    // Throws VException when the database cannot be asked.
    static bool IsOpenElsewhere(VdbDatabase &database, long id);
    // The statement that lists when and by whom an archive is open (columns
    // Data and Nome), and its values for archive id: the rows of the table
    // on a file; on a server, the programs that hold the archive's mark,
    // named by the server.
    static QString SessionsSql(const VdbDatabase &database);
    static VdbValues SessionsValues(const VdbDatabase &database, long id);

    // 1 when the archive may be opened; 0 when not (the user was told).
    static int VerifyArchivio(VdbDatabase *database, long id, long type, int reference);
    // Registers an archive being opened; a failure writing the row reaches
    // the caller and the archive is not listed.
    static void AddArchivio(VArchivi *archive, int reference);
    static void RemoveArchivio(VArchivi *archive);
    static void RemoveUser(VdbDatabase *database, const QString &user);
    static void RemoveUser(VdbDatabase *database);
    static void RemoveDatabase(VdbDatabase *database);

    // The who-has-it dialog is a widget: it installs itself here. It gets the
    // database and the archive id and answers 1 (IDOK) to open anyway.
    using WhoHasItDialog = int (*)(VdbDatabase *database, long id);
    static void SetWhoHasItDialog(WhoHasItDialog dialog);
    // Deletes the rows of one archive (the dialog's clear command).
    static void RemoveArchivioRows(VdbDatabase *database, long id);

private:
    static bool IsTracked(VdbDatabase *database);
};

DEDEZOV_EXPORT VArchivi *VArchiviGet(VdbDatabase &database, long id, int type);
DEDEZOV_EXPORT VArchivi *VArchiviGetNoRif(VdbDatabase &database, long id, int type);
