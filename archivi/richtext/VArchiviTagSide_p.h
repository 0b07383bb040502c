#pragma once
#include "dedezov_export.h"

// Laws and markers are twins: one mechanism over two sets of names. A side
// names the database file, the tables and columns, the keys of the spans in
// the rich texts and the texts that differ.
struct DEDEZOV_EXPORT VArchiviTagSide_p {
    const char *definition; // schema definition name
    const char *file;       // database file name, without extension
    const char *table;      // the TAGs found in texts
    const char *key;        // its key column
    const char *tagColumn;
    const char *flagColumn; // repealed flag; null for markers
    const char *defTable;   // substitution texts
    const char *defKey;
    const char *openKey;    // compare form of the span's keys
    const char *closeKey;
    const char *openText;   // keys as written
    const char *closeText;
    int checkLine;          // check line of the database check's progress
    int scanStatus;         // status of the summary's scan
    int deleteTitle;        // title of the removal of rows without references
    int deleteDetail;       // refusal detail of a substitution still in use
    bool removeEmptySpans;  // an empty substitution removes the span (markers)

    static const VArchiviTagSide_p &Leggi();
    static const VArchiviTagSide_p &Marcatori();
};
