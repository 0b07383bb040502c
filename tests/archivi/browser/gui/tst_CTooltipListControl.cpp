#include "vtest.h"

#include "CToolTip2.h"
#include "CTooltipListControl.h"

#include <QApplication>
#include <QFontMetrics>
#include <QListView>
#include <QStandardItemModel>
#include <QTest>

namespace {

// A list of three rows: a note of three lines (with a tab and CR LF), a
// note of one line, no note.
struct List {
    QStandardItemModel model;
    QListView view;
    CTooltipListControl *tips;
    List()
    {
        const QStringList notes{QStringLiteral("Prima riga\r\nseconda\triga\r\nterza  "), QStringLiteral("Una nota"), QString()};
        for (int i = 0; i < notes.size(); ++i) {
            auto *item = new QStandardItem(QStringLiteral("Archivio %1").arg(i));
            if (!notes.at(i).isEmpty())
                item->setData(notes.at(i), Qt::ToolTipRole);
            model.appendRow(item);
        }
        view.setModel(&model);
        tips = new CTooltipListControl(&view);
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }
    QPoint at(int row) const { return view.visualRect(model.index(row, 0)).center(); }
    void moveTo(const QPoint &pos) { QTest::mouseMove(view.viewport(), pos); }
};

} // namespace

// The list's multi-line tool tip under real mouse moves.
class tst_CTooltipListControl : public QObject {
    Q_OBJECT
private slots:
    void followsTheMouse()
    {
        List l;
        CToolTip2 *tip = l.tips->ToolTip();
        l.moveTo(l.at(0));
        QVERIFY(tip->IsShown());
        QCOMPARE(tip->Text(), QStringLiteral("Prima riga\nseconda   riga\nterza"));
        QCOMPARE(tip->Anchor(), l.at(0) + QPoint(10, -5));
        // Three lines: three line heights + 2, the longest line + 7.
        const QFontMetrics metrics(tip->font());
        QCOMPARE(tip->size(), QSize(metrics.horizontalAdvance(QStringLiteral("seconda   riga")) + 7, 3 * metrics.height() + 2));
        // Within the same item it stays where it was shown.
        l.moveTo(l.at(0) + QPoint(3, 1));
        QCOMPARE(tip->Anchor(), l.at(0) + QPoint(10, -5));
        // Another item replaces it.
        l.moveTo(l.at(1));
        QVERIFY(tip->IsShown());
        QCOMPARE(tip->Text(), QStringLiteral("Una nota"));
        QCOMPARE(tip->size().height(), metrics.height() + 2);
        // An item without a note shows none.
        l.moveTo(l.at(2));
        QVERIFY(!tip->IsShown());
        // Leaving the list hides it.
        l.moveTo(l.at(1));
        QVERIFY(tip->IsShown());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(l.view.viewport(), &leave);
        QVERIFY(!tip->IsShown());
        QVERIFY(tip->isHidden());
    }
};

VTEST_CLASS(tst_CTooltipListControl)
#include "tst_CTooltipListControl.moc"
