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
#include "VGuiServices.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

DemoCategorieStart::DemoCategorieStart(const QStringList &args)
{
    QStringList rest = args;
    m_opere = rest.removeAll(QStringLiteral("--opere")) > 0;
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

bool DemoCategorieStart::Open(QString &error)
{
    if (!DemoData::Exists(m_folder)) {
        DemoData::Remove(m_folder);
        DemoData(m_folder).Create();
    }
    // The job is the library's current database, as in the suite: the
    // summaries, the finder and the wizards open on it.
    VdbConnectionString cs;
    cs.SetProviderMSJet();
    cs.SetDataSource(QFileInfo(DemoData::JobFile(m_folder)).absoluteFilePath());
    VdbDatabase *db = VArchiviGetDatabase(cs.GetText(), 1);
    if (!db) {
        error = QStringLiteral("%1: database non apribile / cannot open the database")
                    .arg(QDir::toNativeSeparators(DemoData::JobFile(m_folder)));
        return false;
    }
    long id = 0;
    db->Lookup(id, QStringLiteral("[Id]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Type]=1"));
    m_host = std::make_unique<DemoCategorieHost>(db, id);
    m_host->show();
    return true;
}
