#pragma once
#include "dedezov_export.h"

#include <QDateTime>
#include <QList>
#include <QString>

class QObject;
class VdbDatabase;

// A provider of further pages of the archive properties sheet: registered
// from its construction to its destruction, asked for a page by every sheet
// opened in between (in the order of construction), and told how the sheet
// ended for every page it gave.
class DEDEZOV_EXPORT VArchiviPropertyDefine {
public:
    VArchiviPropertyDefine();
    virtual ~VArchiviPropertyDefine();
    VArchiviPropertyDefine(const VArchiviPropertyDefine &) = delete;
    VArchiviPropertyDefine &operator=(const VArchiviPropertyDefine &) = delete;

    // A page (a widget) for the archive, or null for none.
    virtual QObject *CreatePage(VdbDatabase *database, long id) = 0;
    // The provider reads back and frees its page; ok: the sheet ended with OK.
    virtual void OnClosePage(QObject *page, bool ok) = 0;

    static const QList<VArchiviPropertyDefine *> &Providers();
};

// The data of the archive properties sheet of one catalogue row: what the
// general page shows and edits, and the note. Load reads the row, Save
// writes the edited columns back (nothing for a missing row or a read-only
// database).
class DEDEZOV_EXPORT VArchiviPropertySheet {
public:
    VArchiviPropertySheet(VdbDatabase *database, long id);

    // False when the row does not exist (the pages stay empty).
    bool Load();
    // False when nothing was written.
    bool Save();

    QString Title() const;
    bool IsFolder() const; // type 250: the job box is shown
    bool Exists() const { return m_bExists; }
    bool IsReadOnly() const;

    // General page.
    QString m_strName;
    QString m_strPath;
    QString m_strTypeName;
    QString m_strDatabase;
    QString m_strIcon; // the type's large picture
    QString m_strModello;
    bool m_bBancaDati = false;
    bool m_bLavoro = false;
    int m_nType = -1;
    QDateTime m_creation;
    // Notes page.
    QString m_strNote;

    // The data-bank box may be set: archives always, folders only as jobs.
    bool CanBeBancaDati() const { return !IsFolder() || m_bLavoro; }
    // The job box changed: a folder that is no job is no data bank either.
    void SetLavoro(bool lavoro);

private:
    VdbDatabase *m_pDatabase;
    long m_lId;
    bool m_bExists = false;
};
