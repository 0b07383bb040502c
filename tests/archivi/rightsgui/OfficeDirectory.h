#pragma once
#include "VArchiviUserDirectory.h"

// The people of a small office: an administrator, two clerks of the group
// "ufficio"; the current one as the test sets it.
class OfficeDirectory : public VArchiviUserDirectory {
public:
    OfficeDirectory() : m_previous(Install(this)) {}
    ~OfficeDirectory() override { Install(m_previous); }
    QString GetCurrentUser(VdbDatabase &) override { return m_user; }
    QList<Membership> GetMemberships(VdbDatabase &, const QString &login) override
    {
        if (login == QLatin1String("capo"))
            return {{login, QStringLiteral("QuarzelAdmin"), login}};
        if (login == QLatin1String("mario") || login == QLatin1String("luigi"))
            return {{login, QStringLiteral("ufficio"), login}};
        return {};
    }
    QStringList GetUsers(VdbDatabase &) override { return {"capo", "luigi", "mario"}; }
    QStringList GetGroups(VdbDatabase &) override { return {"QuarzelAdmin", "ufficio"}; }

    QString m_user;

private:
    VArchiviUserDirectory *m_previous;
};
