#include "DemoCategorieStart.h"
#include "DemoCategorieHost.h"
#include "DemoData.h"

#include "VArchiviDatabases.h"
#include "VArchiviGuiInstall.h"
#include "VArchiviPrintGui.h"
#include "VArchiviWebGuiInstall.h"
#include "VCommandKeyFilter.h"
#include "VdbConnectionString.h"
#include "VdbDatabase.h"
#include "VException.h"
#include "VGuiServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

DemoCategorieStart::DemoCategorieStart(const QStringList &args)
{
    QStringList rest = args;
    m_opere = rest.removeAll(QStringLiteral("--opere")) > 0;
    m_lavoro = rest.removeAll(QStringLiteral("--lavoro")) > 0;
    if (rest.isEmpty()) {
        m_temporary = std::make_unique<QTemporaryDir>();
        m_folder = m_temporary->path();
    } else {
        m_folder = rest.first();
    }
    // A person sits in front of the demo: questions, errors and the wizards'
    // summaries go on the screen, long work shows its progress.
    VGuiServices::Install();
    VCommandKeyFilter::Install();
    VArchiviGuiInstall();
    VArchiviPrintGuiInstall();
    VArchiviWebGuiInstall();
}

DemoCategorieStart::~DemoCategorieStart()
{
    m_host.reset();
    VGuiServices::Uninstall();
}

QString DemoCategorieStart::JobConnection(QString &error)
{
    if (!m_lavoro) {
        if (!DemoData::Exists(m_folder)) {
            DemoData::Remove(m_folder);
            DemoData(m_folder).Create();
        }
        VdbConnectionString cs;
        cs.SetProviderMSJet();
        cs.SetDataSource(QFileInfo(DemoData::JobFile(m_folder)).absoluteFilePath());
        return cs.GetText();
    }
    // LumoServerN's own job database, read and checked as that program
    // does: the archive check brings its tables and kinds up to date when
    // it opens, and a password written there by hand moves into the keyring.
    // It opens here, into the library's registry, because only this object
    // holds that password when no keyring took it: the connection text has
    // none, and the registry finds the open database by the text.
    VArchiviDatabaseInit();
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("LumoServerN"));
    auto job = std::make_unique<VdbDatabase>();
    const bool named = job->LoadSettings() && !job->GetName().isEmpty();
    QCoreApplication::setApplicationName(name);
    if (!named) {
        error = QStringLiteral("Le impostazioni di LumoServerN non indicano un database di lavoro ([Database] ConnectionString) / "
                               "LumoServerN's settings name no job database ([Database] ConnectionString)");
        return {};
    }
    try {
        job->Open();
    } catch (const VException &e) {
        error = e.message();
        return {};
    }
    return VArchiviDatabases::Instance().Append(std::move(job))->GetName();
}

bool DemoCategorieStart::Open(QString &error)
{
    const QString connection = JobConnection(error);
    if (connection.isEmpty())
        return false;
    // The job is the library's current database, as in the suite: the
    // summaries, the finder and the wizards open on it.
    VdbDatabase *db = VArchiviGetDatabase(connection, 1);
    if (!db || !db->IsOpen()) {
        error = QStringLiteral("%1: database non apribile / cannot open the database").arg(VdbConnectionString(connection).GetUserText());
        return false;
    }
    long id = 0;
    db->Lookup(id, QStringLiteral("[Id]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Type]=1"));
    if (!id) {
        error = QStringLiteral("%1: il database di lavoro non ha un computo metrico / the job database has no measurement archive")
                    .arg(db->GetUserText());
        return false;
    }
    m_host = std::make_unique<DemoCategorieHost>(db, id);
    m_host->show();
    return true;
}
