/*
 * Shows a VDockingPaneWizardDialog with a label and a check box, then checks fonts and background.
 * The data rows vary the object name given as title control, and with it whether the label should
 * get the title font. Colours are read from rendered images, so they are checked as drawn.
 */
#include "vtest.h"

#include "VDockingPaneWizardDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

class tst_VDockingPaneWizardDialog : public QObject {
    Q_OBJECT
private slots:
    void look_data();
    void look();
};

void tst_VDockingPaneWizardDialog::look_data()
{
    QTest::addColumn<QString>("titleControl");
    QTest::addColumn<bool>("titleFont");
    QTest::newRow("title named") << "title" << true;
    QTest::newRow("no title") << "" << false;
    // A name that matches no control must be harmless: the label keeps its font, as with no name.
    QTest::newRow("title not there") << "missing" << false;
}

void tst_VDockingPaneWizardDialog::look()
{
    QFETCH(QString, titleControl);
    QFETCH(bool, titleFont);
    // The label does not exist yet, so the dialog can find it by name only after construction.
    VDockingPaneWizardDialog dialog(nullptr, titleControl);
    auto *layout = new QVBoxLayout(&dialog);
    auto *title = new QLabel(QStringLiteral("Impostazione"));
    title->setObjectName(QStringLiteral("title"));
    auto *box = new QCheckBox(QStringLiteral("Numerazione progressiva"));
    layout->addWidget(title);
    layout->addWidget(box);
    // Taken once the label is in the dialog but before show(), as the reference for the rows
    // without a title font.
    const QFont before = title->font();
    dialog.resize(300, 160);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (titleFont) {
        QCOMPARE(title->font().family(), QStringLiteral("Verdana"));
        QCOMPARE(title->font().pixelSize(), 18);
        QVERIFY(title->font().bold());
    } else {
        QCOMPARE(title->font(), before);
    }
    // The other controls keep theirs.
    QVERIFY(!box->font().bold());
    // The dialog and the controls that draw no background of their own
    // stand on the window colour.
    const QColor window = dialog.palette().color(QPalette::Base);
    QImage picture(dialog.size(), QImage::Format_ARGB32);
    dialog.render(&picture);
    // Three pixels in from the top right corner, a point in the layout margin that neither control
    // covers.
    QCOMPARE(picture.pixelColor(dialog.width() - 3, 3), window);
    QImage boxPicture(box->size(), QImage::Format_ARGB32);
    box->render(&boxPicture);
    QCOMPARE(boxPicture.pixelColor(box->width() - 2, box->height() / 2), window);
}

VTEST_CLASS(tst_VDockingPaneWizardDialog)
#include "tst_VDockingPaneWizardDialog.moc"
