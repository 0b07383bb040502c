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

} // namespace vdb_p
