#pragma once
#include "dedezov_export.h"

#include <QList>
#include <QString>
#include <functional>

class VdbDatabase;

// The find-archive search: archives of one database whose name matches a
// pattern ("*" any text, "?" one character) and of one type (folders are
// listed too), anywhere in the folder tree; the hit the user picks gives
// its id, job, type, name and folder path. The window is VArchiviTrovaDlg.
class DEDEZOV_EXPORT VArchiviTrovaList {
public:
    struct Hit {
        long id = 0;
        QString name; // with "." and the kind's extension, except folders
        QString path; // ancestors, each followed by "\"
        // As the list shows them: the archive's own name (the type column
        // tells the kind), the ancestors joined by "/".
        QString shownName, shownPath;
        QString typeText;
        QString date;
        int image = 0; // type + 3; 0 for a folder
        bool folder = false;
    };
    // One entry of the type combo: 255 every type.
    struct TypeEntry {
        int type = 255;
        QString text;
    };

    explicit VArchiviTrovaList(VdbDatabase *database);

    static QList<TypeEntry> TypeEntries();
    // Runs the search; the pattern goes to the database as a value.
    void Search(const QString &pattern, int type);
    const QList<Hit> &Hits() const { return m_hits; }
    // Picks hit `index`: false (with a message) for a folder or a row gone.
    bool Pick(int index);

    VdbDatabase *m_pDatabase;
    long m_lId = 0;
    long m_lLavoro = 0;
    long m_lType = 0;
    QString m_strName;
    QString m_strPath;

    // Runs the installed window: true when a hit was picked.
    bool DoModal();
    using Runner = std::function<bool(VArchiviTrovaList &)>;
    static void SetRunner(Runner runner);

private:
    QList<Hit> m_hits;
};

class VArchivi;
// The archive the user finds with the find-archive dialog, open; null on
// cancel or failure.
DEDEZOV_EXPORT VArchivi *VArchiviTrova(VdbDatabase *database);
