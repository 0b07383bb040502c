/*
 * Turns a profile's stored values into typed settings, falling back on the struct's own
 * initialisers, and maps a stored theme index to a paint theme.
 */
#include "CLumoServerSettings.h"

#include <QSettings>

#include <array>

namespace {

int ReadInt(QSettings &settings, const QString &key, int nDefault)
{
    const QVariant value = settings.value(key);
    if (!value.isValid())
        return nDefault;
    bool ok = false;
    // Parsed through text, since an INI file yields strings: " 2 " gives 2, while "2x" or an empty
    // value gives the default.
    const int n = value.toString().trimmed().toInt(&ok);
    return ok ? n : nDefault;
}

} // namespace

CLumoServerSettings CLumoServerSettings::Read(QSettings &profile)
{
    CLumoServerSettings s;
    profile.beginGroup(QStringLiteral("Settings"));
    const QVariant language = profile.value(QStringLiteral("Language"));
    if (language.isValid() && !language.toString().trimmed().isEmpty())
        s.strLanguage = language.toString().trimmed();
    s.nDockingPaneThemeStyle15 = ReadInt(profile, QStringLiteral("DockingPaneThemeStyle15"), s.nDockingPaneThemeStyle15);
    s.nSectionStyle = ReadInt(profile, QStringLiteral("SectionStyle"), s.nSectionStyle);
    // Leaves the caller's profile at the group it came with.
    profile.endGroup();
    return s;
}

int CLumoServerSettings::ThemeFromSetting(int nIndex)
{
    // The default index 1 gives 10, the last one, 17, gives 8.
    static constexpr std::array<int, 18> themes = {2, 10, 11, 7, 12, 5, 17, 18, 13, 1, 6, 14, 9, 15, 16, 4, 3, 8};
    if (nIndex < 0 || nIndex >= int(themes.size()))
        return 3;
    return themes[size_t(nIndex)];
}
