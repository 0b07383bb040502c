/*
 * Checks which docking pane theme and section style a start takes from the profile, and which
 * values CLumoServerSettings::Read returns when keys are missing. The theme test calls
 * InitApplication, writes to the profile, then calls InitInstance. It reads the outcome from
 * static state of the docking classes, which outlasts a single test, so each test sets what it
 * relies on.
 */
#include "vtest.h"

#include "CLumoServerApp.h"
#include "CLumoServerSettings.h"

#include "VDockingPaneManager.h"
#include "VDockingPaneSection.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class tst_CLumoServerSettings : public QObject {
    Q_OBJECT
private slots:
    void theme_data()
    {
        QTest::addColumn<QVariant>("setting");
        QTest::addColumn<int>("theme");
        // A missing key means setting 1, as defaults() shows, and setting 1 maps to theme 10. Text
        // that is no number ends up there too.
        QTest::newRow("no setting") << QVariant() << 10;
        QTest::newRow("first") << QVariant(0) << 2;
        QTest::newRow("ninth") << QVariant(9) << 1;
        QTest::newRow("last") << QVariant(17) << 8;
        // Numbers outside 0 to 17 are not clamped to the nearest end: 18 gives theme 3, while 17
        // gives 8.
        QTest::newRow("above the table") << QVariant(18) << 3;
        QTest::newRow("below the table") << QVariant(-1) << 3;
        QTest::newRow("not a number keeps the default") << QVariant(QStringLiteral("abc")) << 10;
    }

    // Settings come from section "Settings" of the profile in the user's
    // configuration folder; start-up hands theme and style to the docking
    // panes.
    void theme()
    {
        QFETCH(QVariant, setting);
        QFETCH(int, theme);
        QTemporaryDir dir;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        CLumoServerApp app(dir.filePath(QStringLiteral("LumoServerN")));
        app.InitApplication();
        {
            auto profile = app.OpenProfile();
            // An invalid QVariant stands for "key absent", so nothing is written in that row.
            if (setting.isValid())
                profile->setValue(QStringLiteral("Settings/DockingPaneThemeStyle15"), setting);
            profile->setValue(QStringLiteral("Settings/SectionStyle"), 2);
        }
        // The profile has to be filled before this call, which applies it. The registration switch
        // keeps the start from opening a database.
        app.InitInstance({QStringLiteral("-RegServer")});
        QCOMPARE(VDockingPaneManager::GetTheme(), theme);
        QCOMPARE(VDockingPaneSection::GetStyle(), 2);
        app.ExitInstance();
    }

    void defaults()
    {
        QTemporaryDir dir;
        QSettings profile(dir.filePath(QStringLiteral("p.ini")), QSettings::IniFormat);
        const CLumoServerSettings s = CLumoServerSettings::Read(profile);
        QCOMPARE(s.strLanguage, QStringLiteral("IT"));
        QCOMPARE(s.nDockingPaneThemeStyle15, 1);
        QCOMPARE(s.nSectionStyle, 1);
        profile.setValue(QStringLiteral("Settings/Language"), QStringLiteral("EN"));
        QCOMPARE(CLumoServerSettings::Read(profile).strLanguage, QStringLiteral("EN"));
    }

    // Managers that exist when the theme changes follow it at once; new ones
    // start with it.
    void themeReachesExistingManagers()
    {
        // A known theme other than 7 comes first, so that the 7 seen in the existing manager can
        // only come from the second SetTheme.
        VDockingPaneManager::SetTheme(5);
        VDockingPaneManager existing;
        VDockingPaneManager::SetTheme(7);
        QCOMPARE(existing.GetCurrentTheme(), 7);
        VDockingPaneManager later;
        QCOMPARE(later.GetCurrentTheme(), 7);
    }
};
VTEST_CLASS(tst_CLumoServerSettings)
#include "tst_CLumoServerSettings.moc"
