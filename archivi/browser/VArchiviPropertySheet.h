#pragma once
#include "dedezov_export.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

class QObject;
class QWidget;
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
    VdbDatabase *Database() const { return m_pDatabase; }
    long Id() const { return m_lId; }

    // General page.
    QString m_strName;
    QString m_strPath;
    QString m_strTypeName;
    QString m_strDatabase;
    QString m_strDatabaseTip;
    QString m_strIcon; // the type's large picture
    QString m_strModello;
    bool m_bBancaDati = false;
    bool m_bLavoro = false;
    int m_nType = -1;
    QDateTime m_creation;
    // Notes page.
    QString m_strNote;
    // Rights page: shown where rights are in force on the database, and
    // read-only for a user without the properties right on the row.
    bool m_bRights = false;
    bool m_bRightsReadOnly = true;

    // The data-bank box may be set: archives always, folders only as jobs.
    bool CanBeBancaDati() const { return !IsFolder() || m_bLavoro; }
    // The job box changed: a folder that is no job is no data bank either.
    void SetLavoro(bool lavoro);

private:
    VdbDatabase *m_pDatabase;
    long m_lId;
    bool m_bExists = false;
};

// The properties sheet of catalogue row `id`, run modally by the installed
// window: 1 when it ended with OK, 0 otherwise (also without a window).
DEDEZOV_EXPORT int VArchiviProperty(QWidget *parent, VdbDatabase *database, long id);
using VArchiviPropertyDialog = std::function<bool(QWidget *, VdbDatabase *, long)>;
DEDEZOV_EXPORT void VArchiviSetPropertyDialog(VArchiviPropertyDialog dialog);
