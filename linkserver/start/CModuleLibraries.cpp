/*
 * Loads the program's module libraries from a folder and keeps them until UnloadAll or the
 * destructor. Each object owns the libraries it loaded, while a table shared by the whole process
 * finds them by name for Loaded. A library that is absent, refused or fails to load is skipped,
 * and the others still load.
 */
#include "CModuleLibraries.h"
#include "VLibraryFile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QLoggingCategory>

// The threshold is info, so the debug message about an absent library stays silent unless logging
// rules enable it.
Q_LOGGING_CATEGORY(lcModules, "lumo.modules", QtInfoMsg)

struct CModuleLibraries::Module {
    QString strName;
    std::unique_ptr<QLibrary> library;
};

namespace {

// Libraries loaded by any CModuleLibraries of the process, by name.
QHash<QString, QLibrary *> &LoadedByName()
{
    // Holds plain pointers without ownership: an entry must go before its QLibrary is destroyed.
    static QHash<QString, QLibrary *> loaded;
    return loaded;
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
    // Folder /opt/mods and name Elenco give /opt/mods/libElenco.so; a relative folder is resolved
    // against the current directory.
    return QDir(strFolder).absoluteFilePath(QStringLiteral("lib%1.so").arg(strName));
}

bool CModuleLibraries::IsSafeToLoad(const QString &strFile, QString *pWhy)
{
    return VLibraryFile::IsSafeToLoad(strFile, pWhy);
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
        // The check has to come before load(), since loading already runs the library's
        // initialisers.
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
        // A later load under the same name, from this object or another, replaces the entry.
        LoadedByName().insert(strName, module->library.get());
        m_modules.append(module);
        ++nLoaded;
    }
    return nLoaded;
}

void CModuleLibraries::UnloadAll()
{
    for (const auto &module : std::as_const(m_modules)) {
        // Removes the entry only if it is this object's own. If a second object has since loaded
        // Elenco, the pointers differ and its entry stays.
        if (LoadedByName().value(module->strName) == module->library.get())
            LoadedByName().remove(module->strName);
        // Destroying a QLibrary does not unload it, so this must happen before the list is
        // cleared.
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

// Returns null for a name not in the table. The pointer is good only until the owning object
// unloads.
QLibrary *CModuleLibraries::Loaded(const QString &strName)
{
    return LoadedByName().value(strName);
}
