#include "vtest.h"
#include "TestWebServer.h"

#include "FakeArchiviType.h"
#include "VArchiviConnection.h"
#include "VArchiviImportWizardDlgWeb.h"
#include "VArchiviInternet.h"
#include "VArchiviLoginUserDlg.h"
#include "VArchiviResource.h"
#include "VArchiviWebArchiveList.h"
#include "VConfigRegistry.h"
#include "VPromptScript.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSslConfiguration>
#include <QTimer>
#include <QWizard>
#include <QtTest>

namespace {

const QByteArray kList = "(c) 2002 Varnel Corp Srl ArchiveList- All Rights Reserved\n[FileVersion]1\n"
                         "[NewRecord]\n[TArch]0\n[ANome]prezzi.dce\n[ADim]5000\n";

QByteArray basic(const char *login)
{
    return "Basic " + QByteArray(login).toBase64();
}

// A person who answers each proxy login window that opens, with the keys:
// the user name when its field is empty, then the next password of his
// list, then Enter (Escape when the list is used up). He notes what each
// window showed.
class LoginAnswerer : public QObject {
public:
    struct Seen {
        QString user;
        bool passwordEmpty = false;
        bool refusedShown = false;
    };

    explicit LoginAnswerer(QStringList passwords)
        : m_passwords(std::move(passwords))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { look(); });
        m_timer.start(10);
    }

    QList<Seen> seen;

private:
    void look()
    {
        auto *login = qobject_cast<VArchiviLoginUserDlg *>(QApplication::activeModalWidget());
        if (!login || !login->isVisible())
            return;
        auto *user = login->findChild<QLineEdit *>(QStringLiteral("user"));
        auto *password = login->findChild<QLineEdit *>(QStringLiteral("password"));
        const auto *refused = login->findChild<QLabel *>(QStringLiteral("refused"));
        seen.append({user->text(), password->text().isEmpty(), refused && refused->isVisible()});
        if (m_passwords.isEmpty()) {
            QTest::keyClick(password, Qt::Key_Escape);
            return;
        }
        if (user->text().isEmpty())
            QTest::keyClicks(user, QStringLiteral("mario"));
        password->selectAll();
        QTest::keyClicks(password, m_passwords.takeFirst());
        QTest::keyClick(password, Qt::Key_Return);
    }

    QStringList m_passwords;
    QTimer m_timer;
};

} // namespace

// The web list behind a proxy that asks for a login: a proxy that fails
// after the login gets one request of the list per user action, the login
// typed goes with that action's request only, the page says what failed and
// asks again on demand; a login the proxy refuses is said when it is asked
// again.
class tst_VArchiviProxyFailure : public QObject {
    Q_OBJECT

    TestWebServer m_server;
    QSslConfiguration m_systemTls;
    VArchiviLoginPrompt m_previous;

    void useProxy(TestProxy &proxy, const QString &storedUser, const QString &storedPassword)
    {
        QVERIFY(proxy.Start());
        SetProxyUse(1);
        SetProxyName(QStringLiteral("127.0.0.1:%1").arg(proxy.Port()));
        SetProxyUserName(storedUser);
        QVERIFY(SetProxyUserPassword(storedPassword));
    }

private slots:
    void initTestCase()
    {
        m_systemTls = QSslConfiguration::defaultConfiguration();
        QSslConfiguration trusting = m_systemTls;
        trusting.addCaCertificate(TestWebServer::Certificate());
        QSslConfiguration::setDefaultConfiguration(trusting);
        QVERIFY(m_server.Start());
        m_server.routes.insert(QStringLiteral("/Archive/GetArchiveList.asp"), {200, kList, false});
        VConfigRegistry().WriteProfileString(QStringLiteral("Program"), QStringLiteral("WebService"), m_server.Url());
        m_previous = VArchiviSetLoginPrompt({});
        VArchiviLoginUserDlg::Install();
    }
    void cleanupTestCase()
    {
        VArchiviSetLoginPrompt(m_previous);
        SetProxyUse(0);
        QSslConfiguration::setDefaultConfiguration(m_systemTls);
    }
    void init()
    {
        m_server.requests.clear();
    }

    // The right login typed, the proxy then answers 502: one message, no
    // request after it; the page says what failed; "Riprova" or "Avanti"
    // asks once more, without the login until it is typed again.
    void badGatewayAfterTheLogin_data()
    {
        QTest::addColumn<QString>("again"); // the button that asks again
        QTest::newRow("Riprova") << QStringLiteral("retry");
        QTest::newRow("Avanti") << QStringLiteral("next");
    }
    void badGatewayAfterTheLogin()
    {
        QFETCH(QString, again);
        // Several archive types, each its own request of the list.
        FakeArchiviType prices(0, QStringLiteral("ele")), specifications(4, QStringLiteral("cap")), safety(5, QStringLiteral("sic"));
        TestProxy proxy(QStringLiteral("mario"), QStringLiteral("giusta"));
        proxy.tunnelStatus = 502;
        useProxy(proxy, QString(), QString());
        VPromptScript prompt;
        LoginAnswerer person({QStringLiteral("giusta"), QStringLiteral("giusta"), QStringLiteral("giusta")});
        QWizard wizard;
        auto *page = new VArchiviImportWizardDlgWeb;
        wizard.addPage(page);
        wizard.addPage(new QWizardPage);
        wizard.show(); // the page asks for the list as it first shows
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));

        // The login asked, then sent once; nothing after the 502.
        QCOMPARE(person.seen.size(), 1);
        QCOMPARE(proxy.authorizations, (QList<QByteArray>{"", basic("mario:giusta")}));
        QCOMPARE(prompt.Texts().size(), 1);
        QVERIFY2(prompt.Texts().value(0).startsWith(VArchiviLoadString(15167)), qPrintable(prompt.Texts().value(0)));
        QVERIFY(m_server.requests.isEmpty());
        QCOMPARE(wizard.currentPage(), page);
        auto *failure = page->findChild<QLabel *>(QStringLiteral("failure"));
        auto *retry = page->findChild<QPushButton *>(QStringLiteral("retry"));
        QVERIFY2(failure && failure->isVisible() && retry && retry->isVisible(), "the page does not say that the list failed");
        QVERIFY2(failure->text().contains(VArchiviLoadString(15167)), qPrintable(failure->text()));

        // Asked again: no login goes with the first request; the one typed
        // again goes once.
        QAbstractButton *button = again == QLatin1String("retry") ? static_cast<QAbstractButton *>(retry) : wizard.button(QWizard::NextButton);
        QVERIFY(button->isVisible() && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(person.seen.size(), 2);
        QCOMPARE(proxy.authorizations, (QList<QByteArray>{"", basic("mario:giusta"), "", basic("mario:giusta")}));
        QCOMPARE(prompt.Texts().size(), 2);
        QCOMPARE(wizard.currentPage(), page);
        QVERIFY(failure->isVisible() && retry->isVisible());

        // The proxy mended: the next try lists, and the page no longer
        // speaks of a failure.
        proxy.tunnelStatus = 200;
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(person.seen.size(), 3);
        QVERIFY2(page->List().LoadFailure().isEmpty(), qPrintable(page->List().LoadFailure()));
        // One request of each type, each listing one archive.
        const qsizetype types = VArchiviCreate::s_aArchiviCreate.size();
        QVERIFY(types >= 3);
        QCOMPARE(page->List().List().size(), types);
        QCOMPARE(m_server.requests.size(), types);
        QCOMPARE(prompt.Texts().size(), 2);
        QVERIFY(!failure->isVisible() && !retry->isVisible());
        QCOMPARE(wizard.currentPage(), page);
        // What was typed went to the proxy only with the logins asked for.
        QCOMPARE(GetProxyUserPassword(), QString());
    }

    // A login the proxy refuses comes back saying so, with the user tried
    // and no password; a first login, or one asked after a stored user
    // without a password, says nothing of a refusal.
    void refusedLoginIsSaid_data()
    {
        QTest::addColumn<QString>("storedUser");
        QTest::addColumn<QString>("storedPassword");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QList<bool>>("refusedShown");
        QTest::addColumn<bool>("listed");
        QTest::newRow("typed wrong, then right") << QString() << QString() << QStringList{"sbagliata", "giusta"}
                                                 << QList<bool>{false, true} << true;
        QTest::newRow("typed wrong twice, then gives up") << QString() << QString() << QStringList{"no", "nemmeno"}
                                                          << QList<bool>{false, true, true} << false;
        QTest::newRow("stored password refused") << QStringLiteral("mario") << QStringLiteral("vecchia") << QStringList{"giusta"}
                                                 << QList<bool>{true} << true;
        QTest::newRow("stored user without password") << QStringLiteral("mario") << QString() << QStringList{"giusta"}
                                                      << QList<bool>{false} << true;
    }
    void refusedLoginIsSaid()
    {
        QFETCH(QString, storedUser);
        QFETCH(QString, storedPassword);
        QFETCH(QStringList, typed);
        QFETCH(QList<bool>, refusedShown);
        QFETCH(bool, listed);
        FakeArchiviType prices(0, QStringLiteral("ele"));
        TestProxy proxy(QStringLiteral("mario"), QStringLiteral("giusta"));
        useProxy(proxy, storedUser, storedPassword);
        VPromptScript prompt;
        LoginAnswerer person(typed);
        VArchiviWebArchiveList list;
        QCOMPARE(list.LoadArchiveList(), listed);
        QCOMPARE(!list.List().isEmpty(), listed);
        QList<bool> shown;
        for (const LoginAnswerer::Seen &window : std::as_const(person.seen))
            shown << window.refusedShown;
        QCOMPARE(shown, refusedShown);
        // After a refusal the window has the user tried and no password.
        for (qsizetype i = 0; i < person.seen.size(); ++i) {
            if (!refusedShown[i])
                continue;
            QCOMPARE(person.seen[i].user, QStringLiteral("mario"));
            QVERIFY(person.seen[i].passwordEmpty);
        }
        QCOMPARE(list.LoadFailure().isEmpty(), listed);
        QCOMPARE(GetProxyUserPassword(), storedPassword);
    }
};

VTEST_CLASS(tst_VArchiviProxyFailure)
#include "tst_VArchiviProxyFailure.moc"
