#pragma once
// What the generation tests share: the demo banks behind an application,
// a copy of a demo exchange file to run on, and small readers of the job
// database.
#include "../DemoBanks.h"

#include <vdb/VdbDatabase.h>

#include <QFile>
#include <QSqlQuery>
#include <QVariant>

namespace fixture {

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

inline QByteArray crlf(std::initializer_list<QByteArray> lines)
{
    QByteArray out;
    for (const QByteArray &l : lines)
        out += l + "\r\n";
    return out;
}

// A copy of a demo file to work on (the generations rewrite theirs).
inline QString copyOf(const DemoBanks &banks, const QString &source, const QString &name)
{
    const QString target = banks.path(name);
    QFile::remove(target);
    QFile::copy(source, target);
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

// One number from the job database.
inline qlonglong scalar(DemoBanks &banks, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q = banks.app->GetOwnDatabase().Query(sql, values);
    return q.next() ? q.value(0).toLongLong() : -1;
}

// The lines of a CR LF text.
inline QList<QByteArray> lines(const QByteArray &bytes)
{
    QList<QByteArray> out = bytes.split('\n');
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    for (QByteArray &l : out)
        if (l.endsWith('\r'))
            l.chop(1);
    return out;
}

} // namespace fixture
