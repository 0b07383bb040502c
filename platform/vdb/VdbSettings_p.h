#pragma once
#include <QSettings>
#include <QCoreApplication>
#include <QtGlobal>
#include <algorithm>
#include <atomic>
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
    // A day: the bound goes to the server in milliseconds (statement_timeout,
    // tcp_user_timeout), which must stay within 32 bits; no server is waited
    // for longer by choice.
    static constexpr int kMostServerTimeout = 24 * 60 * 60;

    // Read afresh: a missing value, or one that is not a number, keeps its
    // default; a bound outside the range is its nearest end, and the log
    // says so (once per value).
    static DatabaseSettings Read()
    {
        DatabaseSettings s;
        bool ok = false;
        const qlonglong timeout = settings()->value(QStringLiteral("Database/ServerTimeout")).toLongLong(&ok);
        if (ok) {
            s.serverTimeout = int(std::clamp<qlonglong>(timeout, kLeastServerTimeout, kMostServerTimeout));
            static std::atomic<qlonglong> told{0};
            if (timeout > kMostServerTimeout && told.exchange(timeout) != timeout)
                qWarning("vdb: the setting ServerTimeout=%lld is more than a day: %d seconds are used", timeout,
                         s.serverTimeout);
        }
        return s;
    }
};

} // namespace vdb_p
