#pragma once
#include "lumolink_export.h"
#include <QLoggingCategory>
#include <QString>

class CLumoServerApp;
class VArchivi;
class VdbDatabase;

// The target archive of a generation: opened by reference, as the
// generations open it, and checked before anything is written into it.
// What the generations write into the program's log: windows opened, OK,
// cancel, what a run changed and the files it wrote.
LUMOLINK_EXPORT const QLoggingCategory &lcGenera();

class LUMOLINK_EXPORT CGeneraTarget {
public:
    // Opens catalogue row id of the database; null when it cannot be opened.
    static VArchivi *Open(VdbDatabase *database, long id);
    // Closes and deletes the archive (nothing for null) and clears the pointer.
    static void Release(VArchivi *&archive);
    // The archive the user chose in the job database (data bank 0): the one
    // held before is released, row id opened in its place and `path` set to
    // its catalogue path. False when the job database is not open or the row
    // cannot be opened.
    static bool Seleziona(CLumoServerApp *app, long id, VArchivi *&archive, QString &path);
    // The chosen archive read again, after a run whose transaction went
    // back with what the archive's tables held: opened anew, and only once
    // the new one is open is the old one released. While its server is
    // away the old one stays, with the user's choice: false, or what the
    // opening threw, and the caller reads it again before the next run.
    static bool Riapri(VArchivi *&archive, QString &path);

    // Whether a generation may write into the archive: the user holds the
    // right to change it, it is not read-only, and no other window of this
    // program nor another user has it open. When not, the user is told why
    // (through the prompt service) and the answer is false.
    static bool CheckModify(VArchivi *archive);
    // The same without telling anybody; `why` receives the message.
    static bool CanModify(VArchivi *archive, QString *why);

    // The archive as the log names it: its name in quotes and the database
    // that holds it ("Computo" (/home/mario/lavoro.db)); the catalogue path
    // is no file a user could look for.
    static QString Nome(VArchivi *archive);
    // The same for a window: the database by its short name ("Computo"
    // (lavoro)), as the windows show databases; the path stays in the log.
    static QString NomeMostrato(VArchivi *archive);
};
