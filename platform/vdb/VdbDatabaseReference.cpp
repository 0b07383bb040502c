#include "VdbDatabaseReference.h"
#include "VdbConnectionString.h"
#include "VdbDatabase.h"
#include "VdbException.h"

#include "VArchive.h"

void VdbDatabaseReference::Write(VArchive &ar, const VdbDatabase &database)
{
    VdbConnectionString cs(database.GetName());
    cs.RemoveValue(QStringLiteral("Password"));
    cs.RemoveValue(QStringLiteral("Pwd"));
    ar << cs.GetText();
}

void VdbDatabaseReference::Read(VArchive &ar, VdbDatabase &database)
{
    QString text;
    ar >> text;
    const VdbConnectionString cs(text);
    if (text.trimmed().isEmpty() || !cs.IsProviderMSJet() || cs.GetDataSource().isEmpty())
        V_THROW(VdbException, QStringLiteral("Riferimento al database non valido / Invalid database reference"));
    database.SetName(text);
}

void VdbDatabaseReference::OpenForReading(VdbDatabase &database)
{
    database.Open(database.GetName(), VdbDatabase::flagReadOnly);
}
