/*
 * Hands out numbers for names from one mutex-guarded table shared by the whole process. The hash
 * leads from folded name to number and the list from number back to name, so both must grow
 * together and nothing may be taken out of the list.
 */
#include "VRegisteredNames.h"

#include <QHash>
#include <QMutex>
#include <QStringList>

namespace {
constexpr unsigned kFirst = 0xC000;
constexpr unsigned kLast = 0xFFFF;

struct Table {
    QMutex mutex;
    QHash<QString, unsigned> byName; // folded names
    QStringList names;               // as first registered, by number - kFirst
};

Table &table()
{
    static Table t;
    return t;
}
} // namespace

unsigned VRegisteredNames::Register(const QString &name)
{
    if (name.isEmpty())
        return 0;
    Table &t = table();
    QMutexLocker lock(&t.mutex);
    const QString key = name.toCaseFolded();
    if (const auto it = t.byName.constFind(key); it != t.byName.constEnd())
        return *it;
    // Numbers follow the order of registration: with two names held, the next gets 0xC000 + 2 =
    // 0xC002.
    const unsigned id = kFirst + unsigned(t.names.size());
    if (id > kLast)
        return 0; // the table is full, as the system's would be
    t.byName.insert(key, id);
    t.names.append(name);
    return id;
}

unsigned VRegisteredNames::Find(const QString &name)
{
    Table &t = table();
    QMutexLocker lock(&t.mutex);
    return t.byName.value(name.toCaseFolded(), 0);
}

QString VRegisteredNames::Name(unsigned id)
{
    Table &t = table();
    QMutexLocker lock(&t.mutex);
    // The test keeps the unsigned subtraction from wrapping; past the last name, value() gives an
    // empty string.
    return id >= kFirst ? t.names.value(qsizetype(id - kFirst)) : QString();
}
