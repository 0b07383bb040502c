/*
 * Checks a VDockingPaneDialog placed in a dock widget of a real main window, once for each of
 * three keys. The keys go to a line edit and then to the form itself, and signal spies show
 * whether a button was pressed or the dialog finished. A mouse click at the end proves that the
 * button was live all along.
 */
#include "vtest.h"

#include "VDockingPaneDialog.h"

#include <QDockWidget>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

// A module's form in a docking pane: Enter and Escape, typed while the user
// works in it, neither close it nor press its buttons; what was typed stays.
class tst_VDockingPaneDialog : public QObject {
    Q_OBJECT
private slots:
    void enterAndEscapeKeepThePane_data();
    void enterAndEscapeKeepThePane();
};

void tst_VDockingPaneDialog::enterAndEscapeKeepThePane_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void tst_VDockingPaneDialog::enterAndEscapeKeepThePane()
{
    QFETCH(int, key);
    QMainWindow frame;
    frame.setCentralWidget(new QWidget(&frame));
    auto *dock = new QDockWidget(QStringLiteral("Dati"), &frame);
    auto *form = new VDockingPaneDialog(1234, dock);
    auto *edit = new QLineEdit(form);
    auto *ok = new QPushButton(QStringLiteral("OK"), form);
    // An ordinary QDialog presses its default button on Enter, so this makes the two Enter rows a
    // real test.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, form, &QDialog::accept);
    auto *layout = new QVBoxLayout(form);
    layout->addWidget(edit);
    layout->addWidget(ok);
    dock->setWidget(form);
    frame.addDockWidget(Qt::LeftDockWidgetArea, dock);
    frame.resize(500, 300);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    // The spies start after the window is shown, so they count just what the input below causes.
    QSignalSpy clicked(ok, &QPushButton::clicked);
    QSignalSpy finished(form, &QDialog::finished);

    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("Muro"));
    QTest::keyClick(edit, Qt::Key(key));
    // The same key again, now sent straight to the form instead of through the line edit.
    QTest::keyClick(form, Qt::Key(key));
    QCOMPARE(clicked.size(), 0);
    QCOMPARE(finished.size(), 0);
    QVERIFY(form->isVisible());
    QVERIFY(dock->isVisible());
    QVERIFY(frame.isVisible());
    QCOMPARE(edit->text(), QStringLiteral("Muro"));
    QCOMPARE(form->GetTemplateID(), 1234);
    // Its own button still works when clicked.
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
    // The click runs accept(), which would hide an ordinary QDialog; here the form must stay.
    QVERIFY(form->isVisible());
}

VTEST_CLASS(tst_VDockingPaneDialog)
#include "tst_VDockingPaneDialog.moc"
