#pragma once
#include "lumolink_start_export.h"
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QLibrary;

// The suite's module libraries, loaded at start by name from one folder (the
// program's own) and freed at shut-down in load order. Only a library file
// that nobody but its owner can change is loaded: the file and its folder
// must belong to this user or to root and must not be writable by others.
class LUMOLINK_START_EXPORT CModuleLibraries {
public:
    CModuleLibraries();
    ~CModuleLibraries();
    CModuleLibraries(const CModuleLibraries &) = delete;
    CModuleLibraries &operator=(const CModuleLibraries &) = delete;

    // File names of the module libraries, in load order; the messaging
    // library comes last.
    static QStringList ModuleNames();
    static QString MessagingName();

    // Absolute file name of a library in a folder: "<folder>/lib<name>.so".
    static QString LibraryFile(const QString &strFolder, const QString &strName);
    // Whether a library file may be loaded; the reason when it may not.
    static bool IsSafeToLoad(const QString &strFile, QString *pWhy = nullptr);

    // Loads each name from the folder; a library that is missing, unsafe or
    // fails to load is skipped. Returns how many were loaded.
    int Load(const QString &strFolder, const QStringList &names);
    // Frees every library in load order.
    void UnloadAll();

    QStringList LoadedNames() const;
    int Count() const { return int(m_modules.size()); }

    // A library of this process loaded by name, or null: looking up never
    // loads anything.
    static QLibrary *Loaded(const QString &strName);

private:
    struct Module;
    QList<std::shared_ptr<Module>> m_modules;
};
