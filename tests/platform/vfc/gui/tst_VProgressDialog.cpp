#include "vtest.h"

#include "VProgressDialog.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// The progress dialog appears only for work that passes the delay, and its
// cancel button stops work that keeps the interface thread busy.
class tst_VProgressDialog : public QObject {
    Q_OBJECT
private slots:
    void appearsOnlyPastTheDelay()
    {
        qint64 now = 0;
        VProgressDialog dialog(nullptr, [&] { return now; });
        dialog.SetRange(0, 10);
        dialog.SetPos(3);
        now = 499;
        QVERIFY(dialog.StepIt());
        QVERIFY(!dialog.isVisible());
        now = 500;
        dialog.SetPos(5);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.findChild<QProgressBar *>(QStringLiteral("bar"))->value(), 500);
    }

    void cancelStopsABusyLoop_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("cancel button") << false;
        QTest::newRow("escape key") << true;
    }
    void cancelStopsABusyLoop()
    {
        QFETCH(bool, byKey);
        qint64 now = 0;
        VProgressDialog dialog(nullptr, [&] { return now; });
        dialog.SetTitle(QStringLiteral("Copia"));
        dialog.SetRange(0, 1000000);
        // The user acts as soon as the dialog handles events; the loop runs
        // on the interface thread meanwhile, as long work does.
        QTimer::singleShot(0, &dialog, [&] {
            if (byKey)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cancel")), Qt::LeftButton);
        });
        qint64 steps = 0;
        while (steps < 1000000) {
            now += 10; // each step takes 10 ms
            ++steps;
            if (!dialog.StepIt())
                break;
        }
        QVERIFY(steps < 1000000);
        QVERIFY(dialog.CheckCancel());
        // Cancelling ends nothing by itself: the work does.
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("cancel"))->isEnabled());
    }

    void largeRangesFillTheBar()
    {
        VProgressDialog dialog(nullptr, [] { return qint64(0); });
        dialog.SetRange(0, qint64(1) << 40);
        dialog.SetPos(qint64(1) << 39);
        QCOMPARE(dialog.findChild<QProgressBar *>(QStringLiteral("bar"))->value(), 500);
        dialog.SetPos(-5);
        QCOMPARE(dialog.GetPos(), 0);
    }
};

VTEST_CLASS(tst_VProgressDialog)
#include "tst_VProgressDialog.moc"
