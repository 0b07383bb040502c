#pragma once
#include "dedezov_export.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class VArchivi;

// The file dialog of every import and export: the caller adds typed
// entries (its own types, the file type of an archive kind, XML, the style
// sheets of a group), runs it, and then asks for the chosen path, the id of
// the chosen entry and, for a style sheet, which file it stands for. An
// entry without a pattern is a command: choosing it in the type list ends
// the dialog at once with IDOK.
//
// This is the dialog's logic; the window that runs it is installed by the
// library's widget part (VArchiviGuiInstall). Without a window DoModal
// answers IDCANCEL, so nothing waits headless.
class DEDEZOV_EXPORT VArchiviImportExport {
public:
    enum Result { IDOK = 1, IDCANCEL = 2 };

    struct TypeInfo {
        unsigned id = 0;
        QString name;    // shown in the type list; the sort key
        QString pattern; // "*.xml"; empty makes the entry a command
        QString defExt;  // put on a typed name while the entry is active
        QString path;    // the style sheet of an XSLT entry
    };

    // open: nonzero for an import (open dialog), 0 for an export (save
    // dialog, which asks before replacing a file).
    explicit VArchiviImportExport(int open, QObject *parent = nullptr);
    virtual ~VArchiviImportExport();

    void AddType(unsigned id, const QString &name, const QString &pattern, const QString &defExt);
    void AddTypeXML(unsigned id);
    // One entry per part of a filter text ("Name (*.ext);;All files (*)"),
    // ids from firstId on, each with the pattern of its last parenthesis and
    // defExt; the number added.
    int AddTypes(unsigned firstId, const QString &filters, const QString &defExt);
    // The entry shown first, by id (else the first by name).
    void SetPreferredType(unsigned id) { m_nPreferred = int(id); }
    // The file type of a registered archive kind; an unknown kind adds
    // nothing. The first kind added is the one preselected.
    void AddTypeArchive(unsigned id, int type);
    void AddTypeArchive(unsigned id, VArchivi *archivio);
    // One entry per style sheet of the group's folder (ids from firstId on);
    // the number added. The style sheets are only listed and named here,
    // never run.
    int AddTypeXSLT(unsigned firstId, const QString &group);
    // The group's style-sheet folder beside the program:
    // "<program folder>/FogliStile/<group>-i/" (import) or "-e/" (export).
    static QString GetXSLTPath(const QString &group, int import);

    // Sorts the entries by name, preselects and runs the window. IDOK or
    // IDCANCEL; IDCANCEL at once without entries.
    virtual int DoModal();
    // A dialog over a filter text (AddTypes) run at once: the chosen path,
    // empty when the user cancelled.
    static QString ChooseFile(int open, const QString &filters, const QString &defExt, QObject *parent = nullptr);

    // The chosen entry's id and style sheet (empty unless one was chosen).
    // Throw VException when nothing valid is chosen.
    unsigned GetType() const;
    QString GetFileNameType() const;
    QString GetPathName() const { return m_path; }
    int IsImport() const { return m_bOpen ? 1 : 0; }
    int IsExport() const { return m_bOpen ? 0 : 1; }
    QObject *GetParent() const { return m_pParent; }

    // What the window shows: its title, the entries (sorted once DoModal
    // runs), their filter texts, the entry to show first and the default
    // extension of the active entry.
    QString GetTitle() const;
    const QList<TypeInfo> &GetTypes() const { return m_types; }
    QStringList GetNameFilters() const;
    int GetChosenIndex() const { return m_nChosen; }
    int GetPreselected() const { return m_nPreselected; }
    QString GetDefaultExtension() const { return m_defExt; }
    // The window tells the user's choices: a switch of the type list (true
    // when the entry is a command and the window must close) and the path.
    bool OnTypeChange(int index);
    void SetPathName(const QString &path) { m_path = path; }

    static int CompareItem(const TypeInfo &a, const TypeInfo &b);

    // The window that runs a dialog: IDOK with a path, or IDCANCEL.
    using Window = std::function<int(VArchiviImportExport &)>;
    static void SetWindow(Window window);

private:
    void Prepare();

    bool m_bOpen;
    QObject *m_pParent;
    QList<TypeInfo> m_types;
    int m_nChosen = 0;
    int m_nPreselected = -1;
    int m_nPreferred = -1;
    bool m_bClosedByType = false;
    QString m_defExt;
    QString m_path;
};
