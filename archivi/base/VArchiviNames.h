#pragma once
#include "dedezov_export.h"
#include <QString>

class VdbDatabase;

// Names of archives and archive kinds, and paths of the catalogue in the form
// folder\...\name.ext. Catalogue paths always use "\" between folders,
// whatever the system: they are names, not files on disk.

// The name of a catalogue row, with "." and its kind's extension when asked;
// a fixed text for a missing row, the unique price list, and a mark in front
// of a row in the recycle bin. Never throws.
DEDEZOV_EXPORT QString VArchiviName(VdbDatabase *database, long id, int addExtension);
// The same, but a catalogue that cannot be read now (a database not open, a
// server gone) throws VdbException instead of naming the row as missing: for
// a writer that must not put "not found" where it only could not look.
DEDEZOV_EXPORT QString VArchiviReadName(VdbDatabase &database, long id, int addExtension);
// The display path of a catalogue row: folders and name joined by "\",
// with the same fixed texts and mark as VArchiviName. Never throws.
DEDEZOV_EXPORT QString VArchiviPathName(VdbDatabase *database, long id, int addExtension);
// The catalogue table, above this folder, installs how VArchiviPathName
// reads a row's path when the library loads.
using VArchiviPathNameFunction = QString (*)(VdbDatabase *database, long id, int addExtension);
DEDEZOV_EXPORT void VArchiviSetPathNameFunction(VArchiviPathNameFunction function);
// A catalogue path (its levels joined by a backslash) as a user reads it:
// the levels joined by "/", as the system's own paths are. Only for the
// text shown: what is stored, compared or handed on keeps the backslash.
DEDEZOV_EXPORT QString VArchiviShownPath(QString cataloguePath);

// Import and export extension, and display name, of a registered kind;
// empty for an unregistered type code.
DEDEZOV_EXPORT QString VArchiviExtension(int type);
DEDEZOV_EXPORT QString VArchiviType(int type);

// Name of a program group 0 to 8; empty for any other number.
DEDEZOV_EXPORT QString VArchiviProgramName(int program);

// folder + "\" + name + "." + extension; a null name or extension is left out.
DEDEZOV_EXPORT QString VArchiviMakePath(const QString &folder, const QString *name = nullptr, const QString *extension = nullptr);
DEDEZOV_EXPORT QString VArchiviMakePath(const QString &folder, const QString &name, const QString &extension);

// Splits a catalogue path into folder, name and type code (-1 when the text
// after the last "." is no registered extension: the dot then belongs to the
// name). Outputs may be null. 0 for an empty path (outputs untouched), else 1.
DEDEZOV_EXPORT int VArchiviSplitPath(const QString &path, QString *folder, QString *name, int *type);
DEDEZOV_EXPORT QString VArchiviGetPath(const QString &path);
DEDEZOV_EXPORT QString VArchiviGetName(const QString &path);
DEDEZOV_EXPORT int VArchiviGetType(const QString &path);
