/*
 * Fetches a file over https through a proxy that refuses the stored password, while a timer plays
 * the user in the login window that this brings up. The fetch blocks inside the modal window, so
 * the answer is set up before it starts and runs from the window's own event loop. What the window
 * showed comes back in a LoginAnswer and is checked after the fetch returns. The trusted
 * certificates, the login prompt and the proxy use are global, so they are set once for the class
 * and put back at the end.
 */
#include "vtest.h"
#include "TestWebServer.h"

#include "VArchiviConnection.h"
#include "VArchiviInternet.h"
#include "VArchiviLoginUserDlg.h"
#include "VPromptScript.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSslConfiguration>
#include <QTimer>
#include <QtTest>

namespace {

// Answers the next login window that opens: the login it shows, where the
// focus was, then the password typed and OK, or Cancel when none is given.
struct LoginAnswer {
    QString shownUser;
    bool focusOnPassword = false;
    // Tells a window that never came from one that came with an empty user.
    bool asked = false;
};

// Returns at once; the answer comes later from the timer. It writes through the reference, so seen
// must outlive the answer.
void answerLogin(LoginAnswer &seen, const QString &password)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, &seen, password] {
        // Polled every 10 ms until a visible login window holds the input; other modal windows are
        // left alone.
        auto *dlg = qobject_cast<VArchiviLoginUserDlg *>(QApplication::activeModalWidget());
        if (!dlg || !dlg->isVisible())
            return;
        // Stopped before the clicks, which can run events and would otherwise let the timer answer
        // twice. It is inside its own handler, so it is freed with deleteLater.
        timer->stop();
        timer->deleteLater();
        seen.asked = true;
        auto *user = dlg->findChild<QLineEdit *>(QStringLiteral("user"));
        auto *secret = dlg->findChild<QLineEdit *>(QStringLiteral("password"));
        seen.shownUser = user->text();
        seen.focusOnPassword = dlg->focusWidget() == secret;
        auto *box = dlg->findChild<QDialogButtonBox *>();
        if (password.isEmpty()) {
            QTest::mouseClick(box->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            return;
        }
        // Typing replaces whatever the field holds instead of adding to it.
        secret->selectAll();
        QTest::keyClicks(secret, password);
        QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    timer->start();
}

} // namespace

// The proxy's login window, as the library shows it when the stored login
// is refused: it opens with the stored user and the focus on the password;
// what the user types there gets the file through; Cancel gives up.
class tst_VArchiviLoginUserDlg : public QObject {
    Q_OBJECT

    TestWebServer m_server;
    QSslConfiguration m_systemTls;
    VArchiviLoginPrompt m_previous;

private slots:
    void initTestCase()
    {
        m_systemTls = QSslConfiguration::defaultConfiguration();
        // The test server's certificate is added to the system's ones; without it the TLS
        // handshake would fail before any status came back.
        QSslConfiguration trusting = m_systemTls;
        trusting.addCaCertificate(TestWebServer::Certificate());
        QSslConfiguration::setDefaultConfiguration(trusting);
        QVERIFY(m_server.Start());
        m_server.routes.insert(QStringLiteral("/f/sic.dsi"), {200, QByteArray("sicurezza"), false});
        // Set to empty only to get the prompt in force, which cleanupTestCase puts back. Install
        // comes after, or this call would undo it.
        m_previous = VArchiviSetLoginPrompt({});
        VArchiviLoginUserDlg::Install();
    }
    void cleanupTestCase()
    {
        VArchiviSetLoginPrompt(m_previous);
        SetProxyUse(0);
        QSslConfiguration::setDefaultConfiguration(m_systemTls);
    }

    void typedLogin_data()
    {
        // The status is what the caller sees at the end: 200 from the server once the typed login
        // passes, or the proxy's own 407 when the user gives up.
        QTest::addColumn<QString>("typed"); // empty: Cancel
        QTest::addColumn<int>("status");
        QTest::newRow("right password") << QStringLiteral("giusta") << 200;
        QTest::newRow("cancelled") << QString() << 407;
    }
    void typedLogin()
    {
        QFETCH(QString, typed);
        QFETCH(int, status);
        TestProxy proxy(QStringLiteral("mario"), QStringLiteral("giusta"));
        QVERIFY(proxy.Start());
        SetProxyUse(1);
        SetProxyName(QStringLiteral("127.0.0.1:%1").arg(proxy.Port()));
        SetProxyUserName(QStringLiteral("mario"));
        // Differs from the password the proxy accepts, so the first request is refused and the
        // window has to open.
        QVERIFY(SetProxyUserPassword(QStringLiteral("vecchia")));
        VPromptScript prompt;
        LoginAnswer seen;
        answerLogin(seen, typed);
        std::unique_ptr<VArchiviInternetSession> session;
        VArchiviGetInternetSession(session);
        std::unique_ptr<VArchiviInternetFile> file;
        VArchiviGetInternetFile(file, m_server.Url(QStringLiteral("/f/sic.dsi")), session.get(), VArchiviInternetTransferBinary);
        QVERIFY(seen.asked);
        QCOMPARE(seen.shownUser, QStringLiteral("mario"));
        QVERIFY(seen.focusOnPassword);
        // There is a file object after Cancel too; the refusal is read from its status.
        QVERIFY(file);
        int got = 0;
        QVERIFY(file->QueryInfoStatusCode(got));
        QCOMPARE(got, status);
        if (status == 200)
            QCOMPARE(file->ReadAll(VArchiviMaxReplyBytes), QByteArray("sicurezza"));
        // What was typed served this request only.
        QCOMPARE(GetProxyUserPassword(), QStringLiteral("vecchia"));
    }
};

VTEST_CLASS(tst_VArchiviLoginUserDlg)
#include "tst_VArchiviLoginUserDlg.moc"
