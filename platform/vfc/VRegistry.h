#pragma once
#include "vfc_export.h"
#include <QString>
#include <memory>

class QSettings;

// Settings of one profile: an INI file "<profile>.ini" in the configuration
// folder ("<user config>/Varnel Corp" unless SetConfigRoot names another),
// values addressed by section and entry. Each object reads and writes the
// file directly, so several objects on one profile agree.
class VFC_EXPORT VRegistry {
public:
    // The application's own profile (SetProfileName at start).
    VRegistry();
    explicit VRegistry(const QString &profile);
    virtual ~VRegistry();
    VRegistry(const VRegistry &) = delete;
    VRegistry &operator=(const VRegistry &) = delete;

    // The stored integer, or def when the entry is missing or not a number.
    int GetProfileInt(const QString &section, const QString &entry, int def) const;
    bool WriteProfileInt(const QString &section, const QString &entry, int value);
    QString GetProfileString(const QString &section, const QString &entry, const QString &def = QString()) const;
    bool WriteProfileString(const QString &section, const QString &entry, const QString &value);
    bool HasEntry(const QString &section, const QString &entry) const;
    bool DeleteEntry(const QString &section, const QString &entry);
    // Whether the profile can be written (false for a read-only file).
    bool CanModify() const;
    QString GetFileName() const;
    const QString &GetProfile() const { return m_profile; }

    static void SetConfigRoot(const QString &folder); // empty: the default folder
    static QString ConfigRoot();
    static void SetProfileName(const QString &profile);
    static QString ProfileName();
    static QString Organisation() { return QStringLiteral("Varnel Corp"); }

    // Writes the settings' changes to their file whole or not at all: on a
    // failure (a full disk included) the old file stays and the answer is
    // false. QSettings::sync() alone would put a cut file in its place.
    static bool Sync(QSettings &settings);

private:
    bool Sync();

    QString m_profile;
    std::unique_ptr<QSettings> m_settings;
};
