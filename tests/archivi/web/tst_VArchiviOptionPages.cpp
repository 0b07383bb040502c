/*
 * Drives the option pages as a user would: settings are seeded, a page function adds its tab to a
 * sheet, widgets found by object name are clicked and typed into, OK is pressed, and the stored
 * settings are read back. The seeding comes before the page is added, since the tests expect the
 * fields to start from the stored values. Settings outlive a test, so each one first writes the
 * values it depends on. Messages raised by OK are read from a VPromptScript that has to exist
 * before the click.
 */
#include "vtest.h"

#include "VArchiviAggiornaSuite.h"
#include "VArchiviBancheDati.h"
#include "VArchiviConnection.h"
#include "VArchiviOptionSheet.h"
#include "VArchiviResource.h"
#include "VConfigRegistry.h"
#include "VHelpPath.h"
#include "VPromptScript.h"
#include "VRegistry.h"
#include "VTestNoKeyring.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

namespace {
const QString kProgram = QStringLiteral("Program");

// Needs a sheet that already holds a button box with an Ok button, because the found pointer is
// used at once.
QPushButton *okButton(VArchiviOptionSheet &sheet)
{
    return sheet.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
}

// A click on a radio button's own circle, where a user clicks.
void clickRadio(QRadioButton *radio)
{
    // Without a position mouseClick aims at the widget's centre, which on a radio button stretched
    // by its layout can lie past the label, where a click does nothing. Six pixels from the left
    // edge, at half height, hits the circle.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
}

template <typename T>
T *child(QWidget &parent, const char *name)
{
    T *w = parent.findChild<T *>(QString::fromLatin1(name));
    // QVERIFY cannot be used here, as it leaves by a plain return and this function returns a
    // pointer. qFatal ends the whole test program, so callers may use the result unchecked.
    if (!w)
        qFatal("no widget %s", name);
    return w;
}
} // namespace

class tst_VArchiviOptionPages : public QObject {
    Q_OBJECT
private slots:
    void allFourPages();
    void advancedInterval();
    void advancedRefusesOutOfRange();
    void connectionProxy();
    void connectionWithoutProxyEmptiesTheTexts();
    void connectionWithoutAKeyringWarnsOfATypedPassword_data();
    void connectionWithoutAKeyringWarnsOfATypedPassword();
    void directoryFallsBackToTheProfile();
    void banksWithoutOwnConnection();
};

void tst_VArchiviOptionPages::allFourPages()
{
    VArchiviOptionSheet sheet;
    VArchiviOptionAdvanced(&sheet);
    VArchiviOptionBancheDati(&sheet);
    VArchiviOptionConnection(&sheet);
    VArchiviOptionDirectory(&sheet);
    QCOMPARE(sheet.Tabs()->count(), 4);
    // Tabs stand in the order of the calls above, so index 3 is the directory page, added last.
    QCOMPARE(sheet.Tabs()->tabText(3), VArchiviLoadString(16963));
}

void tst_VArchiviOptionPages::advancedInterval()
{
    // 0 means that the periodic check is off, so the page must open with the box unticked and the
    // interval disabled.
    SetAutoUpdateCheckOn(0);
    {
        // The block destroys this sheet before the next one is built, so the second sheet can
        // learn the interval only from the stored setting.
        VArchiviOptionSheet sheet;
        VArchiviOptionAdvanced(&sheet);
        sheet.show();
        auto *update = child<QCheckBox>(sheet, "update");
        auto *interval = child<QSpinBox>(sheet, "interval");
        QVERIFY(!update->isChecked());
        QVERIFY(!interval->isEnabled());
        QTest::mouseClick(update, Qt::LeftButton);
        // Ticking the box proposes 14 days in place of the stored 0, and OK then stores what the
        // spin box shows.
        QCOMPARE(interval->value(), 14);
        QTest::mouseClick(okButton(sheet), Qt::LeftButton);
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
    }
    QCOMPARE(GetAutoUpdateCheckOn(), 14);
    {
        // Switching the check off stores 0 whatever the box showed.
        VArchiviOptionSheet sheet;
        VArchiviOptionAdvanced(&sheet);
        sheet.show();
        // The stored 14 makes this sheet open with the box ticked, so the same click now unticks
        // it.
        QTest::mouseClick(child<QCheckBox>(sheet, "update"), Qt::LeftButton);
        QTest::mouseClick(okButton(sheet), Qt::LeftButton);
    }
    QCOMPARE(GetAutoUpdateCheckOn(), 0);
}

void tst_VArchiviOptionPages::advancedRefusesOutOfRange()
{
    // A valid value that differs from the typed 400 and from the default 14, so a wrong write by
    // the refused OK would show in the last check.
    SetAutoUpdateCheckOn(7);
    VPromptScript prompt;
    VArchiviOptionSheet sheet;
    VArchiviOptionAdvanced(&sheet);
    sheet.show();
    auto *interval = child<QSpinBox>(sheet, "interval");
    // Selecting first makes the typed digits replace the 7 instead of joining it.
    interval->selectAll();
    QTest::keyClicks(interval, QStringLiteral("400"));
    QTest::mouseClick(okButton(sheet), Qt::LeftButton);
    QVERIFY(sheet.isVisible());
    // The message names both limits, 0 and 365. Comparing the whole list also proves that one OK
    // raises one message.
    QCOMPARE(prompt.Texts(), QStringList{VArchiviLoadString(15970).arg(0).arg(365)});
    QCOMPARE(GetAutoUpdateCheckOn(), 7);
}

void tst_VArchiviOptionPages::connectionProxy()
{
    SetProxyUse(0);
    VPromptScript prompt;
    VArchiviOptionSheet sheet;
    VArchiviOptionConnection(&sheet);
    sheet.show();
    clickRadio(child<QRadioButton>(sheet, "proxy"));
    auto *url = child<QLineEdit>(sheet, "url");
    QVERIFY(url->isEnabled());
    // The proxy needs an address: OK stays on the page with the focus there.
    QTest::mouseClick(okButton(sheet), Qt::LeftButton);
    QCOMPARE(prompt.Texts(), QStringList{VArchiviLoadString(15516)});
    QVERIFY(sheet.isVisible());
    QTest::keyClicks(url, QStringLiteral("proxy.example:3128"));
    QTest::keyClicks(child<QLineEdit>(sheet, "user"), QStringLiteral("mario"));
    QTest::keyClicks(child<QLineEdit>(sheet, "password"), QStringLiteral("segreto"));
    QTest::mouseClick(okButton(sheet), Qt::LeftButton);
    QCOMPARE(sheet.result(), int(QDialog::Accepted));
    QCOMPARE(GetProxyUse(), 1);
    QCOMPARE(GetProxyName(), QStringLiteral("proxy.example:3128"));
    QCOMPARE(GetProxyUserName(), QStringLiteral("mario"));
    QCOMPARE(GetProxyUserPassword(), QStringLiteral("segreto"));
    // The raw file is searched because the getter would return the password wherever it was kept.
    // It must not stand in the settings as clear text.
    QFile settings(VConfigRegistry().GetFileName());
    QVERIFY(settings.open(QIODevice::ReadOnly));
    QVERIFY(!settings.readAll().contains("segreto"));
}

void tst_VArchiviOptionPages::connectionWithoutProxyEmptiesTheTexts()
{
    SetProxyUse(1);
    SetProxyName(QStringLiteral("p:1"));
    SetHTTPUserName(QStringLiteral("web"));
    // The password setter reports whether the password was stored. If it failed here, the empty
    // password expected at the end would prove nothing.
    QVERIFY(SetHTTPUserPassword(QStringLiteral("x")));
    VArchiviOptionSheet sheet;
    VArchiviOptionConnection(&sheet);
    sheet.show();
    QCOMPARE(child<QLineEdit>(sheet, "url")->text(), QStringLiteral("p:1"));
    clickRadio(child<QRadioButton>(sheet, "noProxy"));
    // Choosing no proxy empties the web login along with the proxy's fields, already at the click.
    // OK then stores the empty texts over the old ones.
    QCOMPARE(child<QLineEdit>(sheet, "httpUser")->text(), QString());
    QVERIFY(!child<QLineEdit>(sheet, "url")->isEnabled());
    QTest::mouseClick(okButton(sheet), Qt::LeftButton);
    QCOMPARE(GetProxyUse(), 0);
    QCOMPARE(GetProxyName(), QString());
    QCOMPARE(GetHTTPUserName(), QString());
    QCOMPARE(GetHTTPUserPassword(), QString());
}

void tst_VArchiviOptionPages::connectionWithoutAKeyringWarnsOfATypedPassword_data()
{
    QTest::addColumn<bool>("proxyBefore");
    QTest::addColumn<QString>("click");  // a radio button, or none
    QTest::addColumn<QString>("typed");  // typed into the proxy's password
    QTest::addColumn<bool>("warned");
    QTest::newRow("no proxy, OK") << false << QString() << QString() << false;
    // A stored user name with an empty password is no reason for a warning.
    QTest::newRow("proxy with its user, OK") << true << QString() << QString() << false;
    QTest::newRow("proxy switched off") << true << QStringLiteral("noProxy") << QString() << false;
    QTest::newRow("proxy switched on, no password") << false << QStringLiteral("proxy") << QString() << false;
    QTest::newRow("password typed") << true << QString() << QStringLiteral("segreto") << true;
}

// Without a keyring, OK warns that the keyring refused a password only when
// the user typed one; empty password fields have nothing to refuse.
void tst_VArchiviOptionPages::connectionWithoutAKeyringWarnsOfATypedPassword()
{
    QFETCH(bool, proxyBefore);
    QFETCH(QString, click);
    QFETCH(QString, typed);
    QFETCH(bool, warned);
    SetProxyUse(proxyBefore ? 1 : 0);
    // Both cases are written out, since a row without a proxy would otherwise inherit the address
    // and user of the row before.
    SetProxyName(proxyBefore ? QStringLiteral("proxy.example:3128") : QString());
    SetProxyUserName(proxyBefore ? QStringLiteral("mario") : QString());
    // Stays in force until the function returns, so it covers the OK click and the final read of
    // the password.
    VTestNoKeyring none;
    VPromptScript prompt;
    VArchiviOptionSheet sheet;
    VArchiviOptionConnection(&sheet);
    sheet.show();
    if (!click.isEmpty())
        clickRadio(child<QRadioButton>(sheet, click.toLatin1().constData()));
    // A proxy without an address keeps OK on the page, as connectionProxy shows. Typing one leaves
    // the password as the only possible cause of a message.
    if (click == QLatin1String("proxy"))
        QTest::keyClicks(child<QLineEdit>(sheet, "url"), QStringLiteral("proxy.example:3128"));
    if (!typed.isEmpty())
        QTest::keyClicks(child<QLineEdit>(sheet, "password"), typed);
    QTest::mouseClick(okButton(sheet), Qt::LeftButton);
    // The warning does not hold the sheet open: it is accepted even when the password could not be
    // kept.
    QCOMPARE(sheet.result(), int(QDialog::Accepted));
    if (!warned) {
        QCOMPARE(prompt.Texts(), QStringList());
        return;
    }
    QCOMPARE(prompt.Texts(), QStringList{VArchiviLoadString(15972).arg(QStringLiteral("Unknown error"))});
    QCOMPARE(GetProxyUserPassword(), QString());
}

void tst_VArchiviOptionPages::directoryFallsBackToTheProfile()
{
    // An empty entry here counts as not set, which makes the page take the folder from VRegistry.
    VConfigRegistry().WriteProfileString(kProgram, QStringLiteral("Models"), QString());
    VRegistry().WriteProfileString(kProgram, QStringLiteral("Models"), QStringLiteral("/profilo/modelli"));
    VArchiviOptionSheet sheet;
    VArchiviOptionDirectory(&sheet);
    sheet.show();
    auto *models = child<QLineEdit>(sheet, "models");
    QCOMPARE(models->text(), QStringLiteral("/profilo/modelli"));
    auto *help = child<QLineEdit>(sheet, "help");
    help->clear();
    QTest::keyClicks(help, QStringLiteral("/guida"));
    QTest::mouseClick(okButton(sheet), Qt::LeftButton);
    // OK writes the shown fallback into VConfigRegistry, so from then on the folder has an entry
    // of its own there.
    QCOMPARE(VConfigRegistry().GetProfileString(kProgram, QStringLiteral("Models")), QStringLiteral("/profilo/modelli"));
    QCOMPARE(VHelpGetPath(), QStringLiteral("/guida"));
}

void tst_VArchiviOptionPages::banksWithoutOwnConnection()
{
    // A connection string whose data source is empty counts as no connection of its own: index 0
    // is chosen and the button is disabled. Keys count from 1 and widgets from 0, so BancaDati1
    // belongs to combo0 and BancaDati2 to combo1.
    VConfigRegistry().WriteProfileString(kProgram, QStringLiteral("BancaDati1"), QStringLiteral("Provider=SQLite;Data Source="));
    VConfigRegistry().WriteProfileString(kProgram, QStringLiteral("BancaDati2"), QStringLiteral("Provider=SQLite;Data Source=/dati/utente.db"));
    VArchiviOptionSheet sheet;
    VArchiviOptionBancheDati(&sheet);
    sheet.show();
    auto *combo0 = child<QComboBox>(sheet, "combo0");
    QCOMPARE(combo0->currentIndex(), 0);
    QVERIFY(!child<QPushButton>(sheet, "button0")->isEnabled());
    QCOMPARE(child<QComboBox>(sheet, "combo1")->currentIndex(), 1);
    QVERIFY(child<QLabel>(sheet, "text1")->text().contains(QStringLiteral("utente.db")));
    // The second bank back to the current database: OK forgets its connection.
    child<QComboBox>(sheet, "combo1")->setCurrentIndex(0);
    QCOMPARE(child<QLabel>(sheet, "text1")->text(), QString());
    QTest::mouseClick(okButton(sheet), Qt::LeftButton);
    // The argument counts from 0 like the widgets, so 1 asks for the second bank, stored as
    // BancaDati2.
    QCOMPARE(VArchiviGetBancaDatiConnection(1), QString());
}

VTEST_CLASS(tst_VArchiviOptionPages)
#include "tst_VArchiviOptionPages.moc"
