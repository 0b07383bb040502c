#pragma once
#include "vdb_export.h"

#include <QString>

class VdbDatabase;

// What the database-choice dialog does, without the window: the database
// file to use (an existing one, or a new one where creating is allowed) and
// the ask-at-start option. Apply closes the database object and opens it on
// the chosen file; a file that cannot be opened throws, and the object is
// opened again on the database it had.
class VDB_EXPORT VdbOptionChoice {
public:
    VdbOptionChoice(VdbDatabase *database, int allowCreate, const VdbDatabase *reference, int showAsk, int ask);

    VdbDatabase *GetDatabase() const { return m_database; }
    QString GetFile() const { return m_file; }
    void SetFile(const QString &path) { m_file = path.trimmed(); }
    // The folder a file choice starts in: the chosen file's, else the
    // reference database's.
    QString GetStartFolder() const;
    bool CanCreate() const { return m_allowCreate; }
    bool IsCreate() const { return m_create; }
    void SetCreate(bool create) { m_create = create && m_allowCreate; }
    bool ShowAsk() const { return m_showAsk; }
    int GetAsk() const { return m_ask; }
    void SetAsk(int ask) { m_ask = ask ? 1 : 0; }

    void Apply();

private:
    VdbDatabase *m_database;
    QString m_reference;
    QString m_file;
    bool m_allowCreate;
    bool m_showAsk;
    bool m_create = false;
    int m_ask;
};

// The database-choice dialog: works on database (its connection and, when
// allowCreate, a new file), shows the ask-at-start option when showAsk and
// hands the user's choice back through ask. Non-zero on OK. The dialog is a
// widget that installs itself; without it nothing is asked and 0 comes back.
VDB_EXPORT int VdbOption(VdbDatabase *database, int allowCreate, const VdbDatabase *reference, int showAsk, int *ask);
using VdbOptionDialog = int (*)(VdbOptionChoice &choice);
VDB_EXPORT void VdbSetOptionDialog(VdbOptionDialog dialog);
