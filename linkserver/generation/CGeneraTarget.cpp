#include "CGeneraTarget.h"
#include "GeneraTesti_p.h"

#include "CLumoServerApp.h"
#include "VArchivi.h"
#include "VArchiviAperti.h"
#include "VArchiviNames.h"
#include "VArchiviOpen.h"
#include "VArchiviPermission.h"

#include "VdbDatabase.h"
#include "VException.h"
#include "VPrompt.h"

#include <QHash>

Q_LOGGING_CATEGORY(lcGenera, "lumo.generation")

VArchivi *CGeneraTarget::Open(VdbDatabase *database, long id)
{
    if (!database || !database->IsOpen() || id <= 0)
        return nullptr;
    return VArchiviOpen(database, id, 1);
}

namespace {
// The names of the archives chosen, read at the choice: a run names its
// archive before it starts, when its server may have gone since.
struct Nomi {
    QString log;
    QString mostrato;
};
QHash<const VArchivi *, Nomi> &nomiScelti()
{
    static QHash<const VArchivi *, Nomi> nomi;
    return nomi;
}
} // namespace

void CGeneraTarget::Release(VArchivi *&archive)
{
    if (!archive)
        return;
    nomiScelti().remove(archive);
    try {
        archive->Close();
    } catch (const VException &e) {
        e.ReportError();
    }
    delete archive;
    archive = nullptr;
}

bool CGeneraTarget::Seleziona(CLumoServerApp *app, long id, VArchivi *&archive, QString &path)
{
    VdbDatabase *db = app ? app->GetBancaDatiDatabase(0) : nullptr;
    if (!db || !db->IsOpen() || id <= 0)
        return false;
    Release(archive);
    path.clear();
    archive = Open(db, id);
    if (!archive)
        return false;
    path = VArchiviPathName(db, id, 0);
    nomiScelti().remove(archive);
    const Nomi nomi{Nome(archive), NomeMostrato(archive)};
    nomiScelti().insert(archive, nomi);
    return true;
}

bool CGeneraTarget::Riapri(VArchivi *&archive, QString &path)
{
    if (!archive)
        return false;
    VdbDatabase *db = archive->GetDatabase();
    const long id = archive->GetId();
    VArchivi *nuovo = Open(db, id);
    if (!nuovo)
        return false;
    const Nomi nomi = nomiScelti().value(archive);
    Release(archive);
    archive = nuovo;
    path = VArchiviPathName(db, id, 0);
    nomiScelti().insert(archive, nomi.log.isEmpty() ? Nomi{Nome(archive), NomeMostrato(archive)} : nomi);
    return true;
}

bool CGeneraTarget::CanModify(VArchivi *archive, QString *why)
{
    if (!archive || !archive->IsOpen())
        return false;
    VdbDatabase *db = archive->GetDatabase();
    const auto refuse = [&](int text) {
        // The archive as the browser shows it.
        if (why)
            *why = GeneraTesti::Testo(text).arg(VArchiviShownPath(VArchiviPathName(db, archive->GetId(), 0)));
        return false;
    };
    if (archive->IsReadOnly() || !VArchiviPermission(db, archive->GetType(), VArchiviPermissionModify, archive->GetId()))
        return refuse(GeneraTesti::ArchivioSolaLettura);
    // Another window of this program (an open that is not by reference).
    if (VArchiviAperti::GetArchivioNoRif(*db, archive->GetId(), VArchivi::NoType))
        return refuse(GeneraTesti::ArchivioAperto);
    // Another user, where the database keeps track of open archives.
    if (db->IsServer() && VArchiviAperti::IsActivated() && VArchiviAperti::IsOpenElsewhere(*db, archive->GetId()))
        return refuse(GeneraTesti::ArchivioAperto);
    return true;
}

bool CGeneraTarget::CheckModify(VArchivi *archive)
{
    QString why;
    if (CanModify(archive, &why))
        return true;
    if (!why.isEmpty())
        VPrompt::Current().MessageBox(why, VPrompt::MB_OK | VPrompt::MB_ICONEXCLAMATION);
    return false;
}

namespace {
QString nomeArchivio(VArchivi *archive, QString (VdbDatabase::*database)() const)
{
    if (!archive || !archive->IsOpen())
        return {};
    VdbDatabase *db = archive->GetDatabase();
    return QStringLiteral("\"%1\" (%2)").arg(VArchiviName(db, archive->GetId(), 0), (db->*database)());
}
} // namespace

QString CGeneraTarget::Nome(VArchivi *archive)
{
    const auto scelto = nomiScelti().constFind(archive);
    return scelto != nomiScelti().constEnd() ? scelto->log : nomeArchivio(archive, &VdbDatabase::GetShowText);
}

QString CGeneraTarget::NomeMostrato(VArchivi *archive)
{
    const auto scelto = nomiScelti().constFind(archive);
    return scelto != nomiScelti().constEnd() ? scelto->mostrato : nomeArchivio(archive, &VdbDatabase::GetShowName);
}
