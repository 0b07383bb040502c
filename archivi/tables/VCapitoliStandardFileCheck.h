#pragma once
#include "dedezov_export.h"

#include <QByteArray>
#include <QString>

class VArchive;

// The rows of a standard-chapter stream, read and checked whole before any
// of them is written. The layer's import places a row whose parent it does
// not know at the top, where it meets a main chapter by type and takes its
// place; so one damaged byte could import part of a file, or more rows than
// it holds, without a word. Checked: every row's frame (marker, its id equal
// to the id inside the row, no id twice, a parent that came before it), its
// fields read to the last byte and taken by the layer (a code without
// NUL), a main chapter of a type 1..9 once, and every other chapter of the type of its parent.
// Chapters below the top that share a type and a code (without regard to
// case) are one chapter to the import: the later ones are merged into the
// first, and counted for the user.
class DEDEZOV_EXPORT VCapitoliStandardFileCheck {
public:
    // Reads the head and the rows from ar, up to and with their end marker,
    // into out: the same stream, in memory, for the import. A head of
    // another table or of an unknown version goes into out alone, for the
    // import to refuse with its own message, and the answer is false. A
    // damaged row throws a VArchiveException whose text names the row
    // (counted from 1). merged (may be null) gets the number of chapters
    // the import will merge into an earlier one of the file.
    static bool Read(VArchive &ar, const QString &sign, qint32 maxVersion, QByteArray &out, int *merged = nullptr);
};
