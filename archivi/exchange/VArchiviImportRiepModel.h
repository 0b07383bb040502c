#pragma once
#include "dedezov_export.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class VArchiviTable;
class VProgress;
class VdbDatabase;

// The summary and the run of the import wizard, without a screen: the list
// of what will be imported grouped by kind (the order of the run), and the
// run that makes a catalogue row per export file below the destination and
// reads the file into it through the kind's import, settling name clashes
// with the user.
//
// A file whose import fails (damaged, cut short, of another kind) leaves no
// row and no data; it is reported by name and the run goes on with the
// others. A file that the database failed (a connection the server dropped)
// is reported apart, with the database's reason. Each file's row and data are written in one transaction, so that
// a program killed halfway leaves no empty archive behind either. Archives of another database are copied by the archive copy
// engine, each whole or not at all. Folders made from the source's sub-folders take only plain names
// (never "." or ".."), so nothing lands outside the chosen destination.
class DEDEZOV_EXPORT VArchiviImportRiepModel {
public:
    // Source kinds of the wizard's first page.
    enum Kind { kindFiles = 0, kindWeb = 1, kindDownloads = 2, kindBanche = 3, kindTutti = 4 };
    // What to do with a name clash.
    enum Mode { modeAsk = 1, modeSkip = 2, modeStop = 3, modeRename = 4, modeRenameAll = 5 };
    // Answers of the clash dialog.
    enum Answer { answerRename = 1, answerCancel = 2, answerRenameAll = 8149, answerSkip = 8150 };

    struct Line {
        QString text;
        int image = 0;
        int group = 0;
    };

    int m_nKind = kindFiles;
    VdbDatabase *m_pDest = nullptr;
    long m_lFolder = -1; // -1: the top of the bank
    QString m_strDestPath;
    bool m_bBank1 = false;
    int m_bRecreate = 0;
    QString m_strSourceFolder; // root of a folder scan
    // Another database's archives (kinds 3 and 4): catalogue path -> id.
    VdbDatabase *m_pSource = nullptr;
    QHash<QString, long> m_mapPathId;

    // The clash dialog: the name and the kind; one of the answers.
    std::function<int(const QString &name, int type)> m_askConflict;
    // Each line as the run reaches it (index and text).
    std::function<void(int index, const QString &text)> m_onStep;

    // The list for export files: those of a kind the destination supports.
    void SetFiles(const QStringList &files);
    // The list for archives of another database.
    void SetArchives(const QStringList &paths, const QList<int> &types);
    void AddListItem(const QString &text, int image, int group);
    const QList<Line> &Lines() const { return m_lines; }

    // Imports the list into the destination; the number of archives made.
    int Run(VProgress *progress = nullptr);
    const QStringList &Imported() const { return m_imported; }
    const QStringList &Failed() const { return m_failed; }
    // Why the database failed a file of Failed() (by its name as listed
    // there); none for a file that was damaged.
    QString DatabaseReason(const QString &file) const { return m_reasons.value(file); }

    // The text shortened to a width in characters, keeping its end.
    static QString ShortenPath(const QString &text, int width);
    // The kind of an export file by its extension (any registered kind);
    // -1 when none.
    static int FileKind(const QString &path);

    // Steps of the run, open for tests.
    int ImportFile(int &mode, const QString &path, long folder, VArchiviTable &catalogue, bool &failed);
    int ResolveNameConflict(int &mode, QString &name, int type, long folder, VArchiviTable &catalogue);
    int CreateRow(VArchiviTable &catalogue, const QString &name, int type, long folder, long &newId);
    // `reason` gets the database's reason when the database failed it.
    bool ImportIntoRow(VArchiviTable &catalogue, const QString &path, long id, int type, QString &reason);
    long CreateFolderChain(VArchiviTable &catalogue, const QString &relative);

private:
    // Kinds 3 and 4: each line copied by the copy engine; a copy that fails
    // ends the run.
    int CopyArchives(VArchiviTable &catalogue, VProgress *progress);
    void MarkBancaDati(long id);
    // The files that were not imported, the damaged apart from those the
    // database failed (with its reason), in one message.
    void ReportFailed() const;
    QString RelativeFolder(const QString &filePath) const;

    QList<Line> m_lines;
    QStringList m_imported;
    QStringList m_failed;
    QHash<QString, QString> m_reasons;
    QString m_reason; // the database's reason of the file being imported
};
