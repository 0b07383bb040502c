/*
 * Finds the type's help book, using "Quarzel" also when the kind names an empty book.
 */
#include "VArchiviHelp.h"

#include "VArchiviCreate.h"
#include "VHelp.h"

long VArchiviHelp(unsigned type, const QString &topic)
{
    VArchiviCreate *kind = VArchiviCreate::Find(int(type));
    const QString book = kind ? kind->GetHelpName() : QString();
    return VHelpShow(book.isEmpty() ? QStringLiteral("Quarzel") : book, topic);
}
