#pragma once
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// What a database holds of tables, columns, indexes and triggers, read in a
// few statements, so that a schema check asks the database once rather than
// object by object (a server is a round trip away). Names are the engine's
// keys (VdbEngine::CatalogKey).
struct VdbCatalog {
    QHash<QString, QStringList> columns; // by table
    QSet<QString> indexes;
    QSet<QString> triggers; // and, on a server, foreign keys
};
