#include "vtest.h"

#include "CAssignDataInputHold.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QtTest>

namespace {

// Writes the keys and clicks it gets into a log shared by a fixture's
// widgets, with its name.
class Recorder : public QDialog {
public:
    Recorder(const QString &name, QStringList &log, QWidget *parent = nullptr, Qt::WindowFlags flags = {})
        : QDialog(parent, flags)
        , m_name(name)
        , m_log(log)
    {
    }

protected:
    void keyPressEvent(QKeyEvent *event) override { m_log << m_name + u':' + QKeySequence(event->key()).toString(); }
    void mousePressEvent(QMouseEvent *) override { m_log << m_name + QStringLiteral(":click"); }

private:
    QString m_name;
    QStringList &m_log;
};

void postKey(QWidget *to, Qt::Key key)
{
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
}

void postClick(QWidget *to)
{
    const QPointF at(1, 1);
    QCoreApplication::postEvent(to, new QMouseEvent(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, {}));
}

// A window, a widget in it, a pane floating from it, a modal box over it
// and a window apart, all writing into one log.
struct Windows {
    QStringList log;
    Recorder window{QStringLiteral("window"), log};
    Recorder *child = new Recorder(QStringLiteral("child"), log, &window, Qt::Widget);
    Recorder *pane = new Recorder(QStringLiteral("pane"), log, &window, Qt::Tool);
    Recorder *box = new Recorder(QStringLiteral("box"), log, &window);
    Recorder apart{QStringLiteral("apart"), log};

    Windows() { box->setModal(true); }
};

} // namespace

class tst_CAssignDataInputHold : public QObject {
    Q_OBJECT

private slots:
    // While the hold lasts, a key meant for the window, a widget in it or a
    // pane floating from it waits; one for a modal box over it (which must
    // be answerable) or for another window goes through. Once the hold
    // goes, what waited arrives.
    void holdsTheWindowsInput_data()
    {
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<bool>("held");
        QTest::newRow("the window") << QStringLiteral("window") << true;
        QTest::newRow("a widget in it") << QStringLiteral("child") << true;
        QTest::newRow("a floating pane") << QStringLiteral("pane") << true;
        QTest::newRow("a modal box over it") << QStringLiteral("box") << false;
        QTest::newRow("another window") << QStringLiteral("apart") << false;
    }
    void holdsTheWindowsInput()
    {
        QFETCH(QString, receiver);
        QFETCH(bool, held);
        Windows w;
        QWidget *to = receiver == QLatin1String("window") ? &w.window
                    : receiver == QLatin1String("child")  ? w.child
                    : receiver == QLatin1String("pane")   ? w.pane
                    : receiver == QLatin1String("box")    ? w.box
                                                          : &w.apart;
        const QStringList expected{receiver + QStringLiteral(":A")};
        {
            const CAssignDataInputHold hold(&w.window);
            postKey(to, Qt::Key_A);
            QCoreApplication::processEvents();
            QCOMPARE(w.log, held ? QStringList() : expected);
        }
        QCoreApplication::processEvents();
        QCOMPARE(w.log, expected);
    }

    // Keys and clicks held arrive in the order they came; those of a widget
    // gone meanwhile are dropped.
    void handsOnInOrder()
    {
        Windows w;
        QPointer<Recorder> gone = new Recorder(QStringLiteral("gone"), w.log, &w.window, Qt::Widget);
        {
            const CAssignDataInputHold hold(&w.window);
            postKey(w.child, Qt::Key_A);
            postClick(&w.window);
            postKey(gone, Qt::Key_C);
            postKey(w.child, Qt::Key_B);
            QCoreApplication::processEvents();
            delete gone.data();
            QVERIFY(w.log.isEmpty());
        }
        QCoreApplication::processEvents();
        QCOMPARE(w.log, QStringList({QStringLiteral("child:A"), QStringLiteral("window:click"), QStringLiteral("child:B")}));
    }
};
VTEST_CLASS(tst_CAssignDataInputHold)
#include "tst_CAssignDataInputHold.moc"
