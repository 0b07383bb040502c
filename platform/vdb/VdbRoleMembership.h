#pragma once
#include <QString>

// One group (role) that a login of a database server belongs to, and the
// database user the login stands for there ("dbo" for the database's owner).
struct VdbRoleMembership {
    QString strLogin;
    QString strGroup;
    QString strUser;
};
