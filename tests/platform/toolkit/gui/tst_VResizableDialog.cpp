/*
 * Checks that a dialog with a placement name stores its geometry when it closes and takes it up
 * again when next shown. The stored entry outlives the dialogs, so init deletes it before each
 * test. Off-screen placements and dialogs without a name are covered as well.
 */
#include "vtest.h"

#include "VWindowPlacement.h"
#include "VResizableDialog.h"
#include "VRegistry.h"

#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>

// A resizable dialog comes back where the user left it.
class tst_VResizableDialog : public QObject {
    Q_OBJECT
    static std::unique_ptr<VResizableDialog> makeDialog()
    {
        auto dialog = std::make_unique<VResizableDialog>();
        dialog->SetPlacementName(QStringLiteral("LumoserverN-CExportQSDlg"));
        auto *layout = new QVBoxLayout(dialog.get());
        layout->addWidget(new QLabel(QStringLiteral("Esporta i set rapidi"), dialog.get()));
        return dialog;
    }

private slots:
    void init() { VRegistry().DeleteEntry(VWindowPlacement::Section(), QStringLiteral("LumoserverN-CExportQSDlg")); }

    void comesBackWhereTheUserLeftIt()
    {
        // This must lie within the test screen, since a stored placement that does not is changed
        // when it is restored.
        const QRect moved(60, 50, 420, 310);
        {
            auto dialog = makeDialog();
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            dialog->setGeometry(moved);
            // Escape rejects a QDialog, so cancelling has to store the placement too. The first
            // dialog is destroyed at the end of this block, and the second can learn the position
            // only from the store.
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
            QVERIFY(!dialog->isVisible());
        }
        auto again = makeDialog();
        again->show();
        QVERIFY(QTest::qWaitForWindowExposed(again.get()));
        QCOMPARE(again->geometry(), moved);
    }

    void aStoredPlacementOffTheScreenIsBroughtBack()
    {
        VWindowPlacement far;
        far.rect = QRect(5000, 4000, 300, 200);
        VWindowPlacement::Save(QStringLiteral("LumoserverN-CExportQSDlg"), far);
        auto dialog = makeDialog();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        const QRect screen = dialog->screen()->availableGeometry();
        QVERIFY2(screen.contains(dialog->geometry()), qPrintable(QStringLiteral("%1,%2").arg(dialog->x()).arg(dialog->y())));
        // Only the position is corrected; a size that fits the screen is kept.
        QCOMPARE(dialog->size(), QSize(300, 200));
    }

    void withoutANameNothingIsKept()
    {
        VResizableDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.accept();
        QVERIFY(VRegistry().GetProfileString(VWindowPlacement::Section(), QString()).isEmpty());
        // The size grip does not depend on having a placement name.
        QVERIFY(dialog.isSizeGripEnabled());
    }
};

VTEST_CLASS(tst_VResizableDialog)
#include "tst_VResizableDialog.moc"
