#include "vtest.h"
#include "DBTreeFixture.h"

#include "VFilterGuiServices.h"
#include "VdbCopyWizardDlg.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>

using namespace dbfixture;

namespace {

// Runs the steps on the copy wizard once it shows (it runs modally).
void whenWizardShown(std::function<void(VdbCopyWizardDlg *)> steps, int tries = 500)
{
    QTimer::singleShot(10, [steps = std::move(steps), tries]() mutable {
        if (auto *dlg = qobject_cast<VdbCopyWizardDlg *>(QApplication::activeModalWidget()); dlg && dlg->isVisible())
            steps(dlg);
        else if (tries > 0)
            whenWizardShown(std::move(steps), tries - 1);
    });
}

QTreeWidgetItem *lineStarting(QTreeWidget *tree, const QString &code)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0).startsWith(code + QLatin1Char(' ')))
            return *it;
    return nullptr;
}

// A click in the middle of the line's check box.
void clickBox(QTreeWidget *tree, QTreeWidgetItem *line)
{
    QStyleOptionViewItem option;
    option.initFrom(tree);
    option.rect = tree->visualItemRect(line);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, box.center());
}

QPushButton *button(QWidget *dlg, const char *name)
{
    return dlg->findChild<QPushButton *>(QString::fromLatin1(name));
}

} // namespace

// The record copy wizard on the screen, as a paste into a tree of another
// file opens it: the user steps through the rows with "Avanti >" and
// "< Indietro", unticks a part of the tree, and ends with "Fine" on the last
// row or with "Annulla".
class tst_VdbCopyWizardDlg : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    int m_file = 0;
    QString newPath() { return m_dir.filePath(QStringLiteral("copia%1.db").arg(++m_file)); }

private slots:
    void initTestCase() { VFilterInstallGui(); }

    void steppedAndUnticked_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QStringList>("outline");
        QTest::newRow("Fine")
            << false << QStringList{"01", ".01.02", "..01.02.01", "99"};
        QTest::newRow("Annulla") << true << QStringList{"99"};
    }
    void steppedAndUnticked()
    {
        QFETCH(bool, cancel);
        Client a(newPath(), true);
        const Sample s = Fill(*a.rs);
        a.Show();
        Client b(newPath(), true);
        b.rs->Add(0, QStringLiteral("99"), QStringLiteral("Esistente"));
        b.Show();
        FinderScope finder([&a](const QString &identity) { return a.db.HasIdentity(identity) ? &a.db : nullptr; });
        QCOMPARE(a.item.CopyItem(a.Node(qint32(s.edili)), 1), 1);

        bool shown = false;
        QStringList visited;
        whenWizardShown([&](VdbCopyWizardDlg *dlg) {
            shown = true;
            auto *tree = dlg->findChild<QTreeWidget *>(QStringLiteral("tree12114"));
            QVERIFY(tree);
            // The copied row and its subtree, ticked; the first row current.
            QCOMPARE(tree->topLevelItemCount(), 1);
            QVERIFY(tree->currentItem() && tree->currentItem()->text(0).startsWith(QStringLiteral("01 ")));
            QVERIFY(!button(dlg, "button1108")->isEnabled());
            QVERIFY(button(dlg, "button1109")->isEnabled());
            QTreeWidgetItem *scavi = lineStarting(tree, QStringLiteral("01.01"));
            QVERIFY(scavi);
            clickBox(tree, scavi);
            QCOMPARE(scavi->checkState(0), Qt::Unchecked);
            QCOMPARE(tree->topLevelItem(0)->checkState(0), Qt::Checked);
            // Back and forth through the rows.
            QTest::mouseClick(button(dlg, "button1109"), Qt::LeftButton);
            QVERIFY(button(dlg, "button1108")->isEnabled());
            visited << tree->currentItem()->text(0).section(QLatin1Char(' '), 0, 0);
            QTest::mouseClick(button(dlg, "button1108"), Qt::LeftButton);
            visited << tree->currentItem()->text(0).section(QLatin1Char(' '), 0, 0);
            if (cancel) {
                QTest::mouseClick(button(dlg, "button2"), Qt::LeftButton);
                return;
            }
            // To the last row, where there is no next one; then "Fine".
            while (button(dlg, "button1109")->isEnabled()) {
                QTest::mouseClick(button(dlg, "button1109"), Qt::LeftButton);
                visited << tree->currentItem()->text(0).section(QLatin1Char(' '), 0, 0);
            }
            QTest::mouseClick(button(dlg, "button1"), Qt::LeftButton);
            QVERIFY(!dlg->isVisible());
        });
        const VFilterNode existing = b.pane.GetNextSiblingItem(b.item.GetNullNode());
        b.item.PasteItem(existing, 1);
        QVERIFY(shown);
        QTEST(b.rs->Outline(), "outline");
        const QStringList steps = cancel ? QStringList{"01.01", "01"}
                                         : QStringList{"01.01", "01", "01.01", "01.02", "01.02.01"};
        QCOMPARE(visited, steps);
    }
};

VTEST_CLASS(tst_VdbCopyWizardDlg)
#include "tst_VdbCopyWizardDlg.moc"
