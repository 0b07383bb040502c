#pragma once
#include "dedezov_export.h"
#include "VArchiviPermissionGrid.h"
#include "VArchiviPermissionInfo.h"
#include "VArchiviPermissionItems.h"

#include <QList>
#include <QString>
#include <functional>

class VdbDatabase;

// What the "Protezione" page of an archive's properties decides: the users
// and groups with rights of their own on the archive (or, while it
// inherits, those of the nearest folder above, of its type, or the current
// user alone), the rights of the one chosen in the grid, adding and
// removing users and groups, inheritance, the owner, and Apply, which
// writes the rows of DatabasePermission and the owner in one transaction
// (on a server, an administrator's only where nothing someone else wrote
// runs on those tables with his rights).
// Only an administrator, or a user holding the properties right on the
// archive, changes its rights; anyone else sees them read-only and the
// page writes nothing. Server roles are only read.
class DEDEZOV_EXPORT VArchiviPermissionPage {
public:
    struct User_t {
        QString name;
        int isUser = 1;
        int privileged = 0; // administrator or owner: everything granted, not editable
        VArchiviPermissionItems items;
    };

    VArchiviPermissionPage();

    // Set before Init, as the properties sheet does.
    void SetArchive(VdbDatabase *database, long idArchivio, long type, bool readOnly);
    // Loads the owner, the entries and the inheritance; reported errors.
    void Init();

    VdbDatabase *GetDatabase() const { return m_pDatabase; }
    bool IsReadOnly() const { return m_readOnly || !m_allowed; }
    bool IsInherit() const { return m_inherit; }
    // Adding and removing users and groups.
    bool CanChangeList() const { return !m_inherit && !IsReadOnly(); }
    const QString &GetOwner() const { return m_owner; }
    const QList<User_t> &Entries() const { return m_entries; }
    int Current() const { return m_current; }
    VArchiviPermissionGrid &Grid() { return m_grid; }

    // The entry shown in the grid (-1: none); the grid's edits of the one
    // before go back into it.
    void Select(int index);
    // Removes an entry; its edits are dropped.
    void Remove(int index);
    // Adds a user or group (an existing one of the same name and kind is
    // found instead); its index.
    int Add(const QString &name, bool isUser);
    void SetInherit(bool inherit);
    // A new owner: the entries are read again for it.
    void ChangeOwner(const QString &owner);
    // Writes the rights and the owner; false after a reported error (then
    // nothing was written).
    bool Apply();

    // The list of entries changed: the window lists them again.
    void SetOnRefill(std::function<void()> refill) { m_onRefill = std::move(refill); }

private:
    void EnterRightsWork();
    void FillEntry(User_t &entry, long level);
    void LoadEntries(long level);
    void LoadInherited();
    void PopulateItems(VArchiviPermissionItems &items) const;
    void Refill();
    void Reload();

    VdbDatabase *m_pDatabase = nullptr;
    long m_idArchivio = 0;
    long m_type = 0;
    bool m_readOnly = false;
    bool m_allowed = false;
    QList<User_t> m_entries;
    QList<User_t> m_inherited;
    bool m_inheritedKnown = false;
    int m_current = -1;
    VArchiviPermissionInfo m_info;
    VArchiviPermissionGrid m_grid;
    bool m_inherit = false;
    QString m_owner;
    std::function<void()> m_onRefill;
};
