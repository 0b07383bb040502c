#pragma once
// What the archive object and the opening functions need of the catalogue,
// in one place: rows found through the catalogue's views and the few rows
// they add or remove.
#include <QList>
#include <QString>

class VdbDatabase;

namespace VArchiviCatalogue_p {

struct Row {
    long id = 0;
    int type = 255;
    bool lavoro = false;
    bool unico = false;
    QString name;
    QString path; // folders, name and IO extension
};

enum class View {
    Live,   // rows not in the recycle bin, unique or not
    All,    // every row
    Unique, // unique rows not in the recycle bin
};

// The row with that id in the view; false when it is not there.
bool FindById(VdbDatabase *database, long id, View view, Row &row);
// The live row named by folders ("A\B", may be empty), name and type.
bool FindByPath(VdbDatabase *database, const QString &folders, const QString &name, int type, Row &row);
// The unique root row with that name and type (only the unique view).
bool FindUniqueRoot(VdbDatabase *database, const QString &name, int type, Row &row);
// A unique root row, added after the last root row; its id.
long AddUnique(VdbDatabase *database, const QString &name, int type);
// A row added as last child of the parent; its id.
long AddChild(VdbDatabase *database, long parent, const QString &name, int type, bool lavoro);
// Deletes a row with its subtree and the data of its kind.
void DeleteRow(VdbDatabase *database, long id);
// The live children of a row in catalogue order (the roots for 0).
QList<Row> Children(VdbDatabase *database, long parent);

// Every live row in catalogue order, parents before their children.
QList<Row> Rows(VdbDatabase *database);

} // namespace VArchiviCatalogue_p
