#pragma once
#include <QString>

class VdbDatabase;

// Names of archives and archive kinds, and paths of the catalogue in the form
// folder\...\name.ext. Catalogue paths always use "\" between folders,
// whatever the system: they are names, not files on disk.

// The name of a catalogue row, with "." and its kind's extension when asked;
// a fixed text for a missing row, the unique price list, and a mark in front
// of a row in the recycle bin. Never throws.
QString VArchiviName(VdbDatabase *database, long id, int addExtension);
// The display path of a catalogue row: folders and name joined by "\",
// with the same fixed texts and mark as VArchiviName. Never throws.
QString VArchiviPathName(VdbDatabase *database, long id, int addExtension);

// Import and export extension, and display name, of a registered kind;
// empty for an unregistered type code.
QString VArchiviExtension(int type);
QString VArchiviType(int type);

// Name of a program group 0 to 8; empty for any other number.
QString VArchiviProgramName(int program);

// folder + "\" + name + "." + extension; a null name or extension is left out.
QString VArchiviMakePath(const QString &folder, const QString *name = nullptr, const QString *extension = nullptr);
QString VArchiviMakePath(const QString &folder, const QString &name, const QString &extension);

// Splits a catalogue path into folder, name and type code (-1 when the text
// after the last "." is no registered extension: the dot then belongs to the
// name). Outputs may be null. 0 for an empty path (outputs untouched), else 1.
int VArchiviSplitPath(const QString &path, QString *folder, QString *name, int *type);
QString VArchiviGetPath(const QString &path);
QString VArchiviGetName(const QString &path);
int VArchiviGetType(const QString &path);

// Id of the live archive that a catalogue path (folder\...\name.ext) names;
// 0 when none. The extension is the text after the last "." (as
// VArchiviSplitPath reads it), so names holding dots are found; an
// extension of the price list also finds measurement archives (types 1, 2)
// of that name. The data-bank number is not used.
long VArchiviId(VdbDatabase *database, const QString &path, unsigned char bancaDati = 0);
