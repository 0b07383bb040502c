#pragma once
#include "lumolink_export.h"
#include <QList>
#include <QString>
#include <QtGlobal>

class CLumoServerApp;
class VdbDatabase;

// A data bank a search reads: its number and how to open a connection of
// its own to it (the connection text and the flags of the bank's database).
// Taken on the interface thread, so that a worker never touches the
// program's open databases.
struct LUMOLINK_EXPORT CFindBank {
    quint8 bancaDati = 0;
    QString name;
    int flags = 0;

    // The bank of an open database; a bank with an empty name when the
    // database is null or closed (a search skips it).
    static CFindBank FromDatabase(quint8 bancaDati, const VdbDatabase *database);
    // Banks 0, 1 and 2 of the application, in this order, skipping those
    // without an open database.
    static QList<CFindBank> FromApplication(CLumoServerApp &app);
};
