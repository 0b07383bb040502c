/*
 * Passes archive choices to the installed dialog, held in a function-local static so that it can
 * be installed even during static initialisation.
 */
#include "VArchiviSelect.h"

#include "VdbDatabase.h"

namespace {
VArchiviSelectDialog &selectDialog()
{
    static VArchiviSelectDialog d;
    return d;
}
} // namespace

long VArchiviSelect(VdbDatabase *database, int create, const QList<int> &types)
{
    if (!database || !database->IsOpen() || !selectDialog())
        return 0;
    return selectDialog()(database, create, types);
}

void VArchiviSetSelectDialog(VArchiviSelectDialog dialog)
{
    selectDialog() = std::move(dialog);
}
