/*
 * Builds the catalogue rows on one connection, then opens a second, server-flagged connection to
 * the same database, so that a test can write rights through the first and query them through the
 * second.
 */
#include "PermissionFixture.h"

#include "VArchiviPermission.h"

#include <QTest>

namespace {

QVariant OrNull(const QString &token)
{
    return token == QLatin1String("-") ? QVariant() : QVariant(token.toLongLong());
}

} // namespace

PermissionDatabase::PermissionDatabase(const QString &file)
    : m_job(file), m_file(m_job.Get())
{
    const auto add = [this](long id, QVariant parent, const QString &name, int type, const QVariant &owner) {
        m_file->Execute(QStringLiteral("INSERT INTO Dedezov (Id, IdParent, Name, Type, IsUnico, [Delete], Lavoro, Owner) "
                                       "VALUES (?,?,?,?,0,0,0,?)"),
                        {qint64(id), parent, name, type, owner});
    };
    add(1, QVariant(), QStringLiteral("Lavori"), 250, QVariant());
    add(2, 1, QStringLiteral("Cantiere"), 250, QVariant());
    add(3, 2, QStringLiteral("Prezzi"), 0, QStringLiteral("Mario"));
    add(4, QVariant(), QStringLiteral("Anello"), 0, QVariant());
    // Makes row 4 its own parent, so a walk upward from it would not reach a NULL parent.
    m_file->Execute(QStringLiteral("UPDATE Dedezov SET IdParent=4 WHERE Id=4"));
    add(5, 1, QStringLiteral("Misure"), 4, QVariant());
    m_server.Open(m_file->GetName(), VdbDatabase::flagServer);
}

PermissionDatabase::~PermissionDatabase()
{
    m_server.Close();
}

void PermissionDatabase::AddRow(const QString &spec)
{
    const QStringList t = spec.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // QVERIFY2 returns from AddRow alone: a short spec inserts nothing and fails the test, but the
    // caller runs on.
    QVERIFY2(t.size() >= 6, qPrintable(spec));
    // For example "U anna - 5 0 1" stores IsUser 1, a NULL IdArchivio, Permission 5, Component 0,
    // Access 1 and Archive 0.
    m_file->Execute(QStringLiteral("INSERT INTO DatabasePermission (UserName, IsUser, IdArchivio, Permission, Component, "
                                   "Access, Archive) VALUES (?,?,?,?,?,?,?)"),
                    {t[1], t[0] == QLatin1String("U") ? 1 : 0, OrNull(t[2]), t[3].toInt(), OrNull(t[4]), t[5].toInt(),
                     t.value(6, QStringLiteral("0")).toInt()});
}

void PermissionDatabase::AddRows(const QStringList &specs)
{
    for (const QString &s : specs)
        AddRow(s);
}

void PermissionDatabase::ClearRows()
{
    m_file->Execute(QStringLiteral("DELETE FROM DatabasePermission"));
}
