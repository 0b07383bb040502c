/*
 * Carries a database reference through an archive as connection text and keeps passwords out in
 * both directions. Read only names the database object, and OpenForReading later opens it under
 * that name.
 */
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
    VdbConnectionString cs(text);
    const bool file = cs.IsProviderMSJet() && !cs.GetDataSource().isEmpty();
    // A file needs only its data source, while a server text without a catalogue is refused.
    const bool server = cs.IsProviderPostgreSQL() && !cs.GetDataSource().isEmpty() && !cs.GetInitialCatalog().isEmpty();
    // Checked before SetName, so a refused text leaves the object's name alone.
    if (text.trimmed().isEmpty() || !(file || server))
        V_THROW(VdbException, QStringLiteral("Riferimento al database non valido / Invalid database reference"));
    // A password in a reference read from outside is dropped, never
    // stored into the keyring in place of the login's own.
    cs.TakePassword();
    database.SetName(cs.GetText());
}

void VdbDatabaseReference::OpenForReading(VdbDatabase &database)
{
    database.Open(database.GetName(), VdbDatabase::flagReadOnly);
}
