#pragma once
#include "VdbConnectionString.h"

#include <QCoreApplication>
#include <QString>

// The connection text of a new database, named after the benchmark and the
// process, on the server the environment names (tools/pgcluster.sh); empty
// when none is named. The login's password is not in it.
inline QString BenchServerDatabase(const QString &benchmark)
{
    const QString host = qEnvironmentVariable("LUMO_PG_HOST");
    if (host.isEmpty())
        return {};
    VdbConnectionString cs;
    cs.SetValue(QStringLiteral("Provider"), QString::fromLatin1(VdbConnectionString::s_lpszServerProvider));
    cs.SetDataSource(host);
    cs.SetValue(QStringLiteral("Port"), qEnvironmentVariable("LUMO_PG_PORT", QStringLiteral("5432")));
    cs.SetInitialCatalog(QStringLiteral("%1_%2").arg(benchmark).arg(QCoreApplication::applicationPid()));
    cs.SetValue(QStringLiteral("User ID"), qEnvironmentVariable("LUMO_PG_USER", QStringLiteral("lumo")));
    return cs.GetText();
}
