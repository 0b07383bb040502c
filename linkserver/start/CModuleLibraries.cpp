#include "CModuleLibraries.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QLoggingCategory>

#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcModules, "lumo.modules", QtInfoMsg)

struct CModuleLibraries::Module {
    QString strName;
    std::unique_ptr<QLibrary> library;
};

namespace {

// Libraries loaded by any CModuleLibraries of the process, by name.
QHash<QString, QLibrary *> &LoadedByName()
{
    static QHash<QString, QLibrary *> loaded;
    return loaded;
}

bool IsOwnedSafely(const QString &strPath, QString *pWhy)
{
    struct stat st {};
    if (::stat(QFile::encodeName(strPath).constData(), &st) != 0) {
        if (pWhy)
            *pWhy = QStringLiteral("%1 does not exist").arg(strPath);
        return false;
    }
    if (st.st_uid != 0 && st.st_uid != ::getuid()) {
        if (pWhy)
            *pWhy = QStringLiteral("%1 belongs to another user").arg(strPath);
        return false;
    }
    if (st.st_mode & S_IWOTH) {
        if (pWhy)
            *pWhy = QStringLiteral("%1 is writable by others").arg(strPath);
        return false;
    }
    return true;
}

} // namespace

CModuleLibraries::CModuleLibraries() = default;

CModuleLibraries::~CModuleLibraries()
{
    UnloadAll();
}

QStringList CModuleLibraries::ModuleNames()
{
    // Forms, price list, estimate, deadlines, job site, appraisal,
    // specifications, safety, maintenance, registry, site costs, office.
    return {QStringLiteral("Moduli"),    QStringLiteral("Elenco"),       QStringLiteral("Preventivo"),
            QStringLiteral("Scadenze"),  QStringLiteral("Cantiere"),     QStringLiteral("Perizia"),
            QStringLiteral("Capitolati"), QStringLiteral("Sicurezza"),   QStringLiteral("Manutenzione"),
            QStringLiteral("Anagrafica"), QStringLiteral("CostiCantiere"), QStringLiteral("Ufficio"),
            MessagingName()};
}

QString CModuleLibraries::MessagingName()
{
    return QStringLiteral("LumoMessaging");
}

QString CModuleLibraries::LibraryFile(const QString &strFolder, const QString &strName)
{
    return QDir(strFolder).absoluteFilePath(QStringLiteral("lib%1.so").arg(strName));
}

bool CModuleLibraries::IsSafeToLoad(const QString &strFile, QString *pWhy)
{
    const QFileInfo info(strFile);
    if (!info.isAbsolute()) {
        if (pWhy)
            *pWhy = QStringLiteral("%1 is not an absolute path").arg(strFile);
        return false;
    }
    // Check what would really be loaded: the target of a link, and its folder.
    const QString strTarget = info.canonicalFilePath();
    if (strTarget.isEmpty()) {
        if (pWhy)
            *pWhy = QStringLiteral("%1 does not exist").arg(strFile);
        return false;
    }
    return IsOwnedSafely(strTarget, pWhy) && IsOwnedSafely(QFileInfo(strTarget).absolutePath(), pWhy)
        && IsOwnedSafely(info.absolutePath(), pWhy);
}

int CModuleLibraries::Load(const QString &strFolder, const QStringList &names)
{
    int nLoaded = 0;
    for (const QString &strName : names) {
        const QString strFile = LibraryFile(strFolder, strName);
        QString strWhy;
        if (!QFileInfo::exists(strFile)) {
            qCDebug(lcModules) << "module library not present:" << strFile;
            continue;
        }
        if (!IsSafeToLoad(strFile, &strWhy)) {
            qCWarning(lcModules).noquote() << "module library refused:" << strWhy;
            continue;
        }
        auto module = std::make_shared<Module>();
        module->strName = strName;
        module->library = std::make_unique<QLibrary>(strFile);
        if (!module->library->load()) {
            qCWarning(lcModules).noquote() << "module library failed to load:" << module->library->errorString();
            continue;
        }
        LoadedByName().insert(strName, module->library.get());
        m_modules.append(module);
        ++nLoaded;
    }
    return nLoaded;
}

void CModuleLibraries::UnloadAll()
{
    for (const auto &module : std::as_const(m_modules)) {
        if (LoadedByName().value(module->strName) == module->library.get())
            LoadedByName().remove(module->strName);
        module->library->unload();
    }
    m_modules.clear();
}

QStringList CModuleLibraries::LoadedNames() const
{
    QStringList names;
    for (const auto &module : m_modules)
        names.append(module->strName);
    return names;
}

QLibrary *CModuleLibraries::Loaded(const QString &strName)
{
    return LoadedByName().value(strName);
}
