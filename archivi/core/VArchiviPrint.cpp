/*
 * Finds registered archive kinds by print name in VArchiviCreate::s_aArchiviCreate, and hands
 * print work to the kind found or, for adding prints, to the whole list in order.
 */
#include "VArchiviPrint.h"

#include "VArchivi.h"
#include "VArchiviCreate.h"

#include "VEditorText.h"
#include "VPParseCommand.h"

namespace {
VArchiviCreate *kindOfPrintName(const QString &name)
{
    for (VArchiviCreate *kind : VArchiviCreate::s_aArchiviCreate)
        if (KeyTextTransform(kind->GetPrint()).compare(name, Qt::CaseInsensitive) == 0)
            return kind;
    return nullptr;
}
} // namespace

int VArchiviPrintExist(const QString &printName)
{
    return kindOfPrintName(printName) ? 1 : 0;
}

void VArchiviPrintOption(VArchivi *archive, const QString &command, VPrintOption *options)
{
    // A working copy: VPParseCommand removes the prefix from it, while the kind receives the
    // command as it was given.
    QString text = KeyTextTransform(command);
    if (text.isEmpty())
        return;
    VArchiviCreate *kind = kindOfPrintName(VPParseCommand(text));
    if (!kind)
        return;
    kind->PrintOption(archive && archive->GetType() == kind->GetType() ? archive : nullptr, command, options);
}

void VArchiviPrintAdd(VPrinter &printer)
{
    for (VArchiviCreate *kind : VArchiviCreate::s_aArchiviCreate)
        kind->PrintAdd(printer);
}
