/*
 * Puts a store that refuses every call in place of the current one and reinstalls that one at the
 * end, so nested objects must end in reverse order.
 */
#include "VTestNoKeyring.h"

VTestNoKeyring::VTestNoKeyring() : m_previous(Install(this)) {}

VTestNoKeyring::~VTestNoKeyring()
{
    Install(m_previous);
}

bool VTestNoKeyring::fail(QString *error)
{
    if (error)
        *error = QStringLiteral("Unknown error");
    return false;
}

bool VTestNoKeyring::Read(const QString &, QString &, QString *error)
{
    return fail(error);
}

bool VTestNoKeyring::Write(const QString &, const QString &, QString *error)
{
    return fail(error);
}

bool VTestNoKeyring::Remove(const QString &, QString *error)
{
    return fail(error);
}
