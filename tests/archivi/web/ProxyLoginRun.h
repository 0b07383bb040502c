#pragma once
// The web list of the import wizard through a proxy of the test's own that
// asks for a login, with the desktop's progress window, and a person at the
// screen who answers the login with the keyboard and the mouse. Shared by
// the offscreen test and the one under a real X server.
#include "FakeArchiviType.h"
#include "TestWebServer.h"
#include "VArchiviConnection.h"
#include "VArchiviInternet.h"
#include "VArchiviLoginUserDlg.h"
#include "VArchiviWebArchiveList.h"
#include "VConfigRegistry.h"
#include "VProgressDialog.h"
#include "VPromptScript.h"
#include "VTestWorkWait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <functional>

namespace proxylogin {

inline QWidget *visibleWindow(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String(name))
            return w;
    return nullptr;
}

inline QString nameOf(const QObject *window)
{
    return window ? window->objectName() : QStringLiteral("no window");
}

// A click where a person clicks: through the button's window, so that a
// window blocked by another modal one ignores it as it ignores the mouse.
inline void clickThroughWindow(QAbstractButton *button)
{
    QWidget *top = button->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, button->mapTo(top, button->rect().center()));
}

enum End { Enter, Ok, Annulla };

// A person at the screen while the web list loads. When the proxy's login
// window comes he reads it for a moment (the progress window's delay passes
// meanwhile), types on the keyboard, which goes to the window that has the
// focus, and ends with Enter, OK or Annulla. When asked to, he then presses
// Cancel in the progress window as soon as it shows.
class ScreenUser : public QObject {
public:
    ScreenUser(QString keys, End end, bool cancelProgress, std::function<void()> passTime)
        : m_keys(std::move(keys)), m_end(end), m_cancelProgress(cancelProgress), m_passTime(std::move(passTime))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { look(); });
        m_timer.start(10);
    }
    void Stop() { m_timer.stop(); }

    int logins = 0;
    QStringList faults;
    QElapsedTimer cancelled; // started when he pressed Cancel in the progress

private:
    void look()
    {
        if (auto *login = qobject_cast<VArchiviLoginUserDlg *>(visibleWindow("VArchiviLoginUserDlg"))) {
            m_timer.stop();
            answer(login);
            m_timer.start();
            return;
        }
        QWidget *progress = visibleWindow("VProgressDialog");
        if (m_cancelProgress && logins > 0 && progress && !cancelled.isValid()) {
            clickThroughWindow(progress->findChild<QPushButton *>(QStringLiteral("cancel")));
            cancelled.start();
        }
    }

    void seeInFront(VArchiviLoginUserDlg *login)
    {
        if (QApplication::activeModalWidget() != login)
            faults << QStringLiteral("the login is not in front: %1 holds the input").arg(nameOf(QApplication::activeModalWidget()));
        // A display may take a moment to hand over the keyboard (longer on a
        // loaded machine): waited for up to the test function's own limit.
        if (!QTest::qWaitFor([login] { return QGuiApplication::focusWindow() == login->windowHandle(); }, VTestWorkWaitMs()))
            faults << QStringLiteral("the keyboard goes to %1").arg(nameOf(QGuiApplication::focusWindow()));
        // On a real display: what covers the middle of the login window.
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            QWidget *shown = QApplication::topLevelAt(login->frameGeometry().center());
            if (shown != login)
                faults << QStringLiteral("%1 covers the login").arg(nameOf(shown));
        }
    }

    void answer(VArchiviLoginUserDlg *login)
    {
        ++logins;
        m_passTime();
        // The moment he reads the window: the program's own timers run, and
        // nothing they show may take the login's place. This wait gives a
        // window that must not come the time to come: it bounds no work, so
        // it stays short (a window that comes later is still caught by the
        // checks of the login's keys below).
        QTest::qWait(300);
        auto *user = login->findChild<QLineEdit *>(QStringLiteral("user"));
        auto *password = login->findChild<QLineEdit *>(QStringLiteral("password"));
        seeInFront(login);
        if (login->focusWidget() != (user->text().isEmpty() ? user : password))
            faults << QStringLiteral("the focus is not in the first empty field");
        QWindow *keyboard = QGuiApplication::focusWindow();
        for (const QChar c : std::as_const(m_keys)) {
            if (c == QLatin1Char('\t'))
                QTest::keyClick(keyboard, Qt::Key_Tab);
            else
                QTest::keyClick(keyboard, c.toLatin1());
        }
        if (!m_keys.isEmpty() && user->text() + QLatin1Char(':') + password->text() != QLatin1String("mario:giusta"))
            faults << QStringLiteral("the login reads '%1' and %2 characters of password").arg(user->text()).arg(password->text().size());
        auto *buttons = login->findChild<QDialogButtonBox *>();
        switch (m_end) {
        case Enter: QTest::keyClick(keyboard, Qt::Key_Return); break;
        case Ok: clickThroughWindow(buttons->button(QDialogButtonBox::Ok)); break;
        case Annulla: clickThroughWindow(buttons->button(QDialogButtonBox::Cancel)); break;
        }
        if (login->isVisible()) {
            // Out of his reach: the test closes it, or the request would wait for ever.
            faults << QStringLiteral("the login window did not take the keys and clicks");
            login->reject();
        }
    }

    QString m_keys;
    End m_end;
    bool m_cancelProgress;
    std::function<void()> m_passTime;
    QTimer m_timer;
};

// What the run of the web list gave.
struct Outcome {
    int logins = 0;
    QStringList faults;
    QStringList messages;
    bool listed = false;
    qint64 sinceCancel = -1; // from Cancel in the progress to the end of the list
    QList<QByteArray> authorizations;
};

// The web list of one archive type through a proxy that accepts
// mario:giusta, the settings naming storedUser and no password. The
// progress window's clock stands still until the person first reads the
// login (progressFirst: it moves on from the start, so the progress shows
// before the proxy asks); a slow list keeps the request going until he
// cancels.
// The time the slow list takes to come whole: its bytes trickle one at a
// time, this far apart.
constexpr int kSlowListTrickleMs = 400;
inline const QByteArray &WebListBody()
{
    static const QByteArray list = "(c) 2002 Varnel Corp Srl ArchiveList- All Rights Reserved\n[FileVersion]1\n"
                                   "[NewRecord]\n[TArch]0\n[ANome]prezzi.dce\n[ADim]5000\n";
    return list;
}
inline qint64 SlowListMs() { return WebListBody().size() * qint64(kSlowListTrickleMs); }

inline Outcome RunWebList(TestWebServer &server, const QString &storedUser, bool progressFirst, const QString &keys, End end,
                          bool cancelProgress)
{
    server.routes.insert(QStringLiteral("/Archive/GetArchiveList.asp"),
                         {200, WebListBody(), false, cancelProgress ? kSlowListTrickleMs : 0});
    VConfigRegistry().WriteProfileString(QStringLiteral("Program"), QStringLiteral("WebService"), server.Url());
    FakeArchiviType prices(0, QStringLiteral("ele"));
    TestProxy proxy(QStringLiteral("mario"), QStringLiteral("giusta"));
    Outcome out;
    if (!proxy.Start()) {
        out.faults << QStringLiteral("the proxy did not start");
        return out;
    }
    SetProxyUse(1);
    SetProxyName(QStringLiteral("127.0.0.1:%1").arg(proxy.Port()));
    SetProxyUserName(storedUser);
    SetProxyUserPassword(QString());
    qint64 now = 0;
    const qint64 step = progressFirst ? 1000 : 0;
    const auto previousProgress = VProgress::SetFactory(
        [&now, step] { return std::make_unique<VProgressDialog>(nullptr, [&now, step] { return now += step; }); });
    const VArchiviLoginPrompt previousPrompt = VArchiviSetLoginPrompt({});
    VArchiviLoginUserDlg::Install();
    VPromptScript prompt;
    ScreenUser person(keys, end, cancelProgress, [&now] { now += 10000; });
    VArchiviWebArchiveList web;
    web.LoadArchiveList();
    out.sinceCancel = person.cancelled.isValid() ? person.cancelled.elapsed() : -1;
    person.Stop();
    VArchiviSetLoginPrompt(previousPrompt);
    VProgress::SetFactory(previousProgress);
    SetProxyUse(0);
    out.logins = person.logins;
    out.faults = person.faults;
    out.messages = prompt.Texts();
    out.listed = !web.List().isEmpty();
    out.authorizations = proxy.authorizations;
    return out;
}

} // namespace proxylogin
