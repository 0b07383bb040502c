#pragma once
#include "dedezov_export.h"
#include "VArchiviTable.h"

#include <QString>

class VArchiviCopyMap;
class VProgress;

// Copies one catalogue row (an archive, a folder or a job) with everything
// below it into a folder of a catalogue, in the same database or another:
// new catalogue rows, the archive components, and each archive's own rows
// through the copy hooks of its archive type. From another database the
// archives that a copied archive refers to are copied first.
//
// The copy is all or nothing on the target: it runs in one transaction of
// the target database, and a failure, a hook that answers 0 or the user's
// Cancel in the progress roll it back (a replaced archive comes back too)
// and say so; the catalogue in memory is read again.
//
// source, sourceId: the row to copy (the source table's current row moves).
// target, folder: the catalogue and folder (0 = top level) that receive it;
// the target may be the source table itself.
// map: ids old -> new per table ("Dedezov" for catalogue rows), shared
// between calls; a row already in it is not copied again and its mapped id
// is returned. Null: a map of this call only.
// ask: non-zero asks before replacing an archive of the same name and type
// in the folder (Yes replaces, No and Cancel copy nothing).
// answer (may be null): 7 on entry, the user's answer to that question (6
// Yes, 7 No, 2 Cancel), 6 when the copy ran to its end.
// progress: the progress to show (its Cancel stops the copy); null: one of
// the installed kind (VProgress::Create).
//
// Returns the id of the new row (the mapped id on a map hit); 0 when
// nothing was copied. Messages go through the user-prompt service.
DEDEZOV_EXPORT long VArchiviCopy(VArchiviTable *source, long sourceId, VArchiviTable *target, long folder, VArchiviCopyMap *map = nullptr,
                                 int ask = 0, int *answer = nullptr, VProgress *progress = nullptr);

// The question before an archive (type 250: a folder) of that name is
// replaced.
DEDEZOV_EXPORT QString VArchiviReplaceQuestion(long type, const QString &name);

// The naming rule of copies: -1 when no child of parent (the top level when
// null) has the name and type; 0 when "Copia di <name>" is free; otherwise
// the smallest n from 1 for which "Copia (n) di <name>" is free. Names are
// compared without regard to case, only against rows of the same type.
DEDEZOV_EXPORT int CopyName(VArchiviTable *table, const QString &name, VArchiviTable::Item_t *parent, long type);
// The name CopyName's result gives: the name itself for -1.
DEDEZOV_EXPORT QString CopyNameText(const QString &name, int number);

// Makes a new measurement archive (type 1 or 2) the reference archive of
// its job when the job has none of that kind yet.
DEDEZOV_EXPORT void SetLavoroDatiKey(VArchiviTable *table, long id);
