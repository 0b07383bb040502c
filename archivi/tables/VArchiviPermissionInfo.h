#pragma once
#include "dedezov_export.h"
#include "VdbValues.h"

#include <QString>
#include <QStringList>

class VdbDatabase;

// The current user as the rights of one archive see him: his login, his
// groups, whether he is an administrator and whether he owns the archive.
// Built for one decision; empty where rights are not in use.
class DEDEZOV_EXPORT VArchiviPermissionInfo {
public:
    explicit VArchiviPermissionInfo(VdbDatabase *database = nullptr, long idArchivio = 0);

    // Loads the owner of the archive, then the connection's user.
    void Load(VdbDatabase *database, long idArchivio);
    // Loads administrator flag, owner flag and groups of that user against
    // the owner already held.
    void Load(VdbDatabase *database, const QString &user);

    int IsAdministrator() const { return m_bAdministrator; }
    // Whether the connection's user is an administrator as the server has
    // it (its own administrator, the database's owner, a member of the
    // administrators' groups), also while rights are not in force: who may
    // write the first ones.
    static bool IsAdministratorUser(VdbDatabase &database);
    // The administrators' groups: their members (also through other roles)
    // are administrators of every job database of the server. The server's
    // administrator makes them and decides who is in them.
    static const QStringList &AdministratorsGroups();
    int IsOwner() const { return m_bOwner; }
    QString GetOwner() const { return m_strOwner; }
    void SetOwner(const QString &owner) { m_strOwner = owner; }
    QString GetCurUser() const { return m_strCurUser; }
    const QStringList &GetGroups() const { return m_aGroups; }

    // A condition on UserName matching any of the user's groups, with a "?"
    // per group whose values are appended to `values`; empty when the user
    // is in no group.
    QString GetUserNameRoles(VdbValues &values) const;
    static QString UserNameCondition(const QStringList &names, VdbValues &values);

private:
    void Clear();
    // The user's groups and administrator flag, as the server gives them.
    void LoadGroups(VdbDatabase &database, const QString &user);

    QString m_strOwner;
    QString m_strCurUser;
    QStringList m_aGroups;
    int m_bAdministrator = 0;
    int m_bOwner = 0;
};
