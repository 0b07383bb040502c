#pragma once
#include <QSettings>
#include <QCoreApplication>
#include <memory>

namespace vdb_p {

// The layer's settings: INI file of the profile under the maker's name.
inline std::unique_ptr<QSettings> settings()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("Varnel Corp"),
                                       QCoreApplication::applicationName());
}

// Section "Database" of the layer's settings besides the connection text,
// with their defaults.
struct DatabaseSettings {
    // Seconds a server may take to answer a statement or a new connection;
    // past them the connection counts as lost (see VdbServerWatch). Also
    // the time in which a cut network is noticed.
    int serverTimeout = 30;

    static constexpr int kLeastServerTimeout = 2; // libpq's least connect_timeout

    // Read afresh: a missing value, or one that is not a number, keeps its
    // default; a bound below the least is the least.
    static DatabaseSettings Read()
    {
        DatabaseSettings s;
        bool ok = false;
        const int timeout = settings()->value(QStringLiteral("Database/ServerTimeout")).toInt(&ok);
        if (ok)
            s.serverTimeout = std::max(timeout, kLeastServerTimeout);
        return s;
    }
};

} // namespace vdb_p
