#pragma once
#include "FakeArchiviType.h"
#include "VArchiviComponents.h"
#include "VArchiviUserDirectory.h"
#include "JobDatabase.h"

#include "VdbDatabase.h"

#include <QStringList>
#include <memory>

// An archive kind with the traits the rights lists look at.
class FakePermissionType : public FakeArchiviType {
public:
    FakePermissionType(int type, QString ext, int multi, QList<int> components = {}, QList<long> references = {})
        : FakeArchiviType(type, std::move(ext)), m_multi(multi), m_components(std::move(components)),
          m_references(std::move(references)) {}
    int IsMultiArchive() override { return m_multi; }
    void GetSupportedComponents(VArchiviComponents &components) override
    {
        for (int c : m_components)
            components.Add(c);
    }
    void ArchiveTypeReference(QList<long> &types) override { types = m_references; }

    int m_multi;
    QList<int> m_components;
    QList<long> m_references;
};

// The server's users and groups as a test sets them; installed while it
// lives. Like a server it reports the memberships of every login.
class FakeUserDirectory : public VArchiviUserDirectory {
public:
    FakeUserDirectory() : m_previous(Install(this)) {}
    ~FakeUserDirectory() override { Install(m_previous); }

    QString GetCurrentUser(VdbDatabase &) override { return m_user; }
    QList<Membership> GetMemberships(VdbDatabase &, const QString &) override
    {
        ++m_calls;
        return m_rows;
    }

    // "group" for the current user, "login:group" for another login,
    // "group=user" for a login mapped to another database user.
    void SetUser(const QString &user, const QStringList &memberships)
    {
        m_user = user;
        m_rows.clear();
        for (const QString &m : memberships) {
            Membership row{user, m, user};
            if (m.contains(QLatin1Char(':'))) {
                row.strLogin = m.section(QLatin1Char(':'), 0, 0);
                row.strGroup = m.section(QLatin1Char(':'), 1);
            } else if (m.contains(QLatin1Char('='))) {
                row.strGroup = m.section(QLatin1Char('='), 0, 0);
                row.strUser = m.section(QLatin1Char('='), 1);
            }
            m_rows << row;
        }
    }

    QString m_user;
    QList<Membership> m_rows;
    int m_calls = 0;

private:
    VArchiviUserDirectory *m_previous;
};

// A job database whose catalogue holds
//   1 "Lavori" (folder) > 2 "Cantiere" (folder) > 3 "Prezzi" (type 0, owner "Mario")
//   1 > 5 "Misure" (type 4)
//   4 "Anello" (type 0), a damaged row that is its own parent,
// a second connection to it flagged as a server database, and the server's
// users and groups as the test sets them.
class PermissionDatabase {
public:
    explicit PermissionDatabase(const QString &file);
    ~PermissionDatabase();

    VdbDatabase &File() { return *m_file; }
    VdbDatabase &Server() { return m_server; }
    FakeUserDirectory &Users() { return m_users; }

    // One right: "U name level permission component access [type]" (G for a
    // group; "-" for a NULL level or component; type 0 when not given).
    void AddRow(const QString &spec);
    void AddRows(const QStringList &specs);
    void ClearRows();

private:
    JobDatabase m_job;
    VdbDatabase *m_file;
    VdbDatabase m_server;
    FakeUserDirectory m_users;
};
