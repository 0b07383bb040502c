// A notice (a message nothing waits for) on a real X server: a window the
// program opens after it, and raises as a window of a program started in
// the background does, leaves the notice on top, where a real click on its
// OK answers it; a modal dialog does not block it either. No window manager
// runs: none keeps the notice above the window it belongs to.
#include "XvfbTestMain.h"
#include "VTestWorkWait.h"

#include "VPromptMessageBox.h"

#include <QDialog>
#include <QImage>
#include <QScreen>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {

// ms: the longest a window may take to answer, the test function's own
// limit less a fifth (a loaded machine slows the X server as much as the
// program); a wait bound by it ends as soon as the window has answered.
const int kWait = VTestWorkWaitMs(5000);

bool xdotool(const QStringList &arguments)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    return !tool.isEmpty() && QProcess::execute(tool, arguments) == 0;
}

// A real click through the X server (xdotool) at a point of the screen: the
// window on top there takes it.
bool xClick(const QPoint &global)
{
    return xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
}

// Whether the screen, where the widget lies, shows the widget as it draws
// itself: no other window covers it.
bool onScreenAsItself(QWidget *widget)
{
    const QRect r(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    const QImage screen = QApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
    const QImage own = widget->grab().toImage();
    if (screen.size() != own.size())
        return false;
    for (int y = 0; y < own.height(); y += 4)
        for (int x = 0; x < own.width(); x += 4)
            if (screen.pixel(x, y) != own.pixel(x, y))
                return false;
    return true;
}

// The window the X server's property WM_TRANSIENT_FOR of window names (0:
// none), through xprop: what a window manager reads to keep a window above
// another.
WId transientFor(QWidget *window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()), QStringLiteral("WM_TRANSIENT_FOR")});
    if (!xprop.waitForFinished(kWait))
        return 0;
    const QString out = QString::fromLatin1(xprop.readAllStandardOutput());
    const qsizetype at = out.indexOf(QLatin1String("0x"));
    return at < 0 ? 0 : WId(out.mid(at + 2).trimmed().toULongLong(nullptr, 16));
}

QPointer<QMessageBox> shownNotice()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            return box;
    return nullptr;
}

} // namespace

class tst_NoticeUnderX : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is not installed");
        if (QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
            QSKIP("xprop is not installed");
    }

    // The windows of a generation opened after the notice: its dialog, the
    // archive browser over it, then the browser closed. The notice belongs
    // to the newest for the X server, which a window manager obeys, and
    // stays where a click reaches it.
    void noticeStaysAboveEachLaterWindow()
    {
        VPromptMessageBox prompt;
        bool answered = false;
        prompt.Notify(QStringLiteral("Nessun servizio del portachiavi ha risposto."), VPrompt::MB_ICONEXCLAMATION,
                      [&answered] { answered = true; });
        QPointer<QMessageBox> box = shownNotice();
        QVERIFY(box);
        QVERIFY(QTest::qWaitForWindowExposed(box, kWait));
        const QPoint at = box->pos();

        QDialog dialog;
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.resize(900, 600);
        dialog.show();
        dialog.raise();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, kWait));
        QTRY_COMPARE_WITH_TIMEOUT(transientFor(box), dialog.winId(), kWait);

        auto *browser = new QDialog(&dialog);
        browser->setAttribute(Qt::WA_DeleteOnClose);
        browser->setWindowModality(Qt::ApplicationModal);
        browser->setGeometry(QApplication::primaryScreen()->availableGeometry());
        browser->show();
        browser->raise();
        browser->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(browser, kWait));
        QTRY_COMPARE_WITH_TIMEOUT(transientFor(box), browser->winId(), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(onScreenAsItself(box), kWait);
        QCOMPARE(box->pos(), at);

        browser->close();
        QTRY_COMPARE_WITH_TIMEOUT(transientFor(box), dialog.winId(), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(onScreenAsItself(box), kWait);
        QPushButton *ok = box->findChild<QPushButton *>(QStringLiteral("IDOK"));
        QVERIFY(ok);
        QVERIFY(xClick(ok->mapToGlobal(ok->rect().center())));
        QTRY_VERIFY_WITH_TIMEOUT(!box, kWait);
        QVERIFY(answered);
        QVERIFY(dialog.isVisible());
    }

    void laterWindowLeavesTheNoticeOnTop_data()
    {
        QTest::addColumn<bool>("modal");
        QTest::newRow("a window") << false;
        QTest::newRow("a modal dialog") << true;
    }
    void laterWindowLeavesTheNoticeOnTop()
    {
        QFETCH(bool, modal);
        VPromptMessageBox prompt;
        bool answered = false;
        prompt.Notify(QStringLiteral("Il portachiavi del sistema non è disponibile."), VPrompt::MB_ICONEXCLAMATION,
                      [&answered] { answered = true; });
        QPointer<QMessageBox> box = shownNotice();
        QVERIFY(box);
        QVERIFY(QTest::qWaitForWindowExposed(box, kWait));
        QTRY_VERIFY_WITH_TIMEOUT(onScreenAsItself(box), kWait);

        // A large window over the whole screen, shown and raised after it.
        std::unique_ptr<QWidget> window;
        if (modal) {
            window = std::make_unique<QDialog>();
            window->setWindowModality(Qt::ApplicationModal);
        } else {
            window = std::make_unique<QMainWindow>();
        }
        window->setGeometry(QApplication::primaryScreen()->availableGeometry());
        window->show();
        window->raise();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get(), kWait));
        QTRY_VERIFY_WITH_TIMEOUT(box->windowHandle()->transientParent() == window->windowHandle(), kWait);
        // The X server says so too: a window manager keeps it above.
        QTRY_COMPARE_WITH_TIMEOUT(transientFor(box), window->winId(), kWait);

        QPushButton *ok = box->findChild<QPushButton *>(QStringLiteral("IDOK"));
        QVERIFY(ok);
        // On top: the screen shows the notice as it draws itself there.
        QTRY_VERIFY_WITH_TIMEOUT(onScreenAsItself(box), kWait);
        QVERIFY(xClick(ok->mapToGlobal(ok->rect().center())));
        QTRY_VERIFY_WITH_TIMEOUT(!box, kWait);
        QVERIFY(answered);
        QVERIFY(window->isVisible());
    }

    // A window manager raises the window it activates, and on a slow X
    // server it may do so after the notice went over that window: done here
    // by hand, as the window manager would (a raise the program is not told
    // of, then the keyboard). The notice goes back on top.
    void windowRaisedAsItIsActivated()
    {
        VPromptMessageBox prompt;
        prompt.Notify(QStringLiteral("Il server non ha risposto."), VPrompt::MB_ICONEXCLAMATION);
        QPointer<QMessageBox> box = shownNotice();
        QVERIFY(box);
        QVERIFY(QTest::qWaitForWindowExposed(box, kWait));
        QMainWindow window;
        window.setGeometry(QApplication::primaryScreen()->availableGeometry());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, kWait));
        QTRY_COMPARE_WITH_TIMEOUT(transientFor(box), window.winId(), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(onScreenAsItself(box), kWait);
        box->activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(box.data()), kWait);

        QVERIFY(xdotool({QStringLiteral("windowraise"), QString::number(window.winId())}));
        QTRY_VERIFY_WITH_TIMEOUT(!onScreenAsItself(box), kWait);
        QVERIFY(xdotool({QStringLiteral("windowfocus"), QString::number(window.winId())}));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(&window), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(onScreenAsItself(box), kWait);
        box->close();
    }
};

int main(int argc, char **argv)
{
    return RunUnderXvfb<tst_NoticeUnderX>(argc, argv, "tst_vfc_xvfb", "1366x768x24");
}

#include "tst_NoticeUnderX.moc"
