#include "vtest.h"
#include "DBTreeFixture.h"
#include "GuiTestUtil.h"
#include "VEditorChange.h"
#include "VEditorDocument.h"
#include "VEditorRtfToText.h"
#include "VFilterDBTreePropertyData.h"
#include "VFilterDBTreePropertyDlg.h"
#include "VProgressDialog.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWizard>
#include <QtTest>

using namespace dbfixture;

namespace {

const QString kDescription = QStringLiteral("Scavo  a sezione  obbligata.");

QByteArray rtfOf(const QString &text)
{
    VEditorDocument doc;
    doc.Empty();
    doc.Add(text);
    return doc.Save();
}

void click(QWidget *w)
{
    QVERIFY(w && w->isVisible() && w->isEnabled());
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
}

// Clicks Cancel in the progress dialog once it shows; it can only be seen
// while the work lets the interface handle its events.
void whenProgressShows(bool *cancelled, int tries = 400)
{
    QTimer::singleShot(1, qApp, [cancelled, tries] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("VProgressDialog") && w->isVisible()) {
                QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cancel")), Qt::LeftButton);
                *cancelled = true;
                return;
            }
        }
        if (tries > 0)
            whenProgressShows(cancelled, tries - 1);
    });
}

} // namespace

// The rich descriptions of a database filter on the screen: the bulk change
// as a user runs it (the node menu's command, the wizard, the progress
// dialog and its Cancel) and a record's description in the editor frame.
class tst_VFilterDBRichTextWindows : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void cancelInTheProgress()
    {
        VdbDatabase db;
        db.Create(m_dir.filePath(QStringLiteral("categorie.db")));
        CreateTables(db);
        Categorie rs(&db);
        rs.Open();
        QList<long> order; // table order: each parent, then its subtree
        for (int i = 0; i < 12; ++i) {
            const long parent = rs.Add(0, QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Capitolo"));
            order << parent << rs.Add(parent, QStringLiteral("%1.01").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Voce"));
        }
        for (long id : order)
            rs.SetRtf(id, rtfOf(kDescription));
        VFilterTreeData criteria;
        TracingTree item;
        TestPane pane;
        ShowWithRtf(item, criteria, rs, pane, 7, QStringLiteral("Categorie"));

        // Every step of the work takes a while, so that the dialog shows.
        VProgress::Factory old = VProgress::SetFactory([] {
            auto now = std::make_shared<qint64>(0);
            return std::make_unique<VProgressDialog>(nullptr, [now] { return *now += 200; });
        });
        bool wizardFailed = false;
        bool cancelled = false;
        whenModalOpens(
            [&cancelled](QWidget *w) {
                auto *wizard = qobject_cast<QWizard *>(w);
                QVERIFY(wizard);
                QCOMPARE(wizard->currentId(), int(VEditorChange::PageWhat)); // the top node: no choice of one record
                click(wizard->button(QWizard::NextButton));
                click(wizard->findChild<QRadioButton *>(QStringLiteral("kindCompact")));
                click(wizard->button(QWizard::NextButton));
                QCOMPARE(wizard->currentId(), int(VEditorChange::PageCompact));
                whenProgressShows(&cancelled);
                click(wizard->button(QWizard::FinishButton));
            },
            &wizardFailed);
        const int result = item.OnItemCommand(item.GetRootItem(), VFilterDBTree::CmdRtfFormat);
        VProgress::SetFactory(old);
        QVERIFY(!wizardFailed);
        QVERIFY(cancelled);
        QCOMPARE(result, 1); // the command ran; the change itself reports the stop

        // The records done before the stop are compacted, the rest untouched.
        QList<bool> done;
        for (long id : order) {
            rs.Move(id);
            VEditorDocument doc;
            doc.Load(rs.GetFieldValue(QStringLiteral("DescrizioneRtf")).toByteArray());
            const QString text = doc.GetParagraphs().value(0).GetText();
            QVERIFY2(text == kDescription || text == QStringLiteral("Scavo a sezione obbligata"), qPrintable(text));
            done << (text != kDescription);
        }
        const int count = int(done.count(true));
        QVERIFY2(count > 0 && count < order.size(), qPrintable(QString::number(count)));
        QCOMPARE(done.mid(0, count), QList<bool>(count, true));
    }

    // "Edita" opens the description in the editor frame; what the user
    // keeps becomes the rich text and, cut to the column, the text field.
    void propertyEditsInTheFrame()
    {
        VFilterDBTreePropertyData data;
        data.m_bRtf = 1;
        data.m_rtf = rtfOf(QStringLiteral("Murature"));
        data.m_strText = QStringLiteral("Murature");
        data.m_nTextLimit = 20;
        VFilterDBTreePropertyDlg dialog(data);
        dialog.show();
        auto *text = dialog.findChild<QLineEdit *>(QStringLiteral("edit30115"));
        QVERIFY(text->isReadOnly());
        bool failed = false;
        whenModalOpens(
            [](QWidget *frame) {
                auto *view = frame->findChild<QTextEdit *>(QStringLiteral("editorView"));
                QVERIFY(view);
                view->moveCursor(QTextCursor::End);
                QTest::keyClicks(view, QStringLiteral(" portanti in blocchi"));
                click(frame->findChild<QPushButton *>(QStringLiteral("okButton")));
            },
            &failed);
        click(dialog.findChild<QPushButton *>(QStringLiteral("button30122")));
        QVERIFY(!failed);
        QCOMPARE(VEditorRtfToText(data.m_rtf), QStringLiteral("Murature portanti in blocchi"));
        QCOMPARE(text->text(), QStringLiteral("Murature portanti in"));
    }
};

VTEST_CLASS(tst_VFilterDBRichTextWindows)
#include "tst_VFilterDBRichTextWindows.moc"
