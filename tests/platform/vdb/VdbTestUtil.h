#pragma once
// Helpers shared by the database layer's tests.
#include "VdbDatabase.h"
#include <QTemporaryDir>
#include <QString>

namespace vdbtest {

// A text that breaks SQL pasted into statements.
inline QString hostile()
{
    return QStringLiteral("O'Brien \"100%\" ;-- DROP TABLE x; [br] _ é ß");
}

inline QString dbPath(const QTemporaryDir &dir, const QString &name = QStringLiteral("test.db"))
{
    return dir.filePath(name);
}

} // namespace vdbtest
