#include "vtest.h"
#include "VEditorDocumentCore.h"
#include "VEditorFrame.h"
#include "VEditorFrameInfo.h"
#include "VEditorView.h"
#include "../../vfc/gui/GuiTestUtil.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

namespace {

const QByteArray kSample("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard uno {\\b due} tre\\par quattro cinque\\par}");

// Runs the same steps on the widget and on the core without window.
void both(VEditorView &view, VEditorDocumentCore &core, const std::function<void(VEditorCore &)> &step)
{
    step(view);
    step(core);
}

} // namespace

class tst_VEditorView : public QObject {
    Q_OBJECT
private slots:
    // The widget and the core without window agree on positions and on
    // what each operation makes of the text.
    void sameAsCoreWithoutWindow()
    {
        VEditorView view;
        VEditorDocumentCore core;
        both(view, core, [](VEditorCore &c) { c.SetData(kSample); });
        QCOMPARE(view.GetPositionText(), core.GetPositionText());
        both(view, core, [](VEditorCore &c) {
            c.SetSelection(4, 7);
            c.SetFontColor(VEditorRgb(0, 128, 0));
            c.SetCursor(15);
            c.InsertData(QStringLiteral("{legge}"));
            c.SetSelection(0, 3);
            c.SetFontHilightColor(VEditorRgb(255, 255, 0));
            c.SetParagraphBackgroundColor(VEditorRgb(200, 200, 255));
            c.SetSelection(28, 35);
            c.Remove();
        });
        QCOMPARE(view.GetPositionText(), core.GetPositionText());
        QCOMPARE(view.GetDataRTF(), core.GetDataRTF());
        QVERIFY(view.GetModify());
    }

    // Typing goes into the text in the format before the cursor; keys are
    // tinted in the layout only, so the stored text carries no trace of it.
    void typing()
    {
        VEditorView view;
        view.SetData(kSample);
        view.SetCursor(7); // after "due"
        QTest::keyClicks(&view, QStringLiteral("{x}"));
        QCOMPARE(view.GetDataText(-1, 0), QStringLiteral("uno due{x} tre quattro cinque"));
        VEditorDocumentCore core;
        core.SetData(view.GetDataRTF());
        QVERIFY(core.GetDocument().GetParagraph(0).GetRuns().at(1).format.bold);
        for (const auto &run : core.GetDocument().GetParagraph(0).GetRuns())
            QCOMPARE(run.format.highlight, VEditorColorAuto);
        const QList<QTextLayout::FormatRange> tint = view.document()->firstBlock().layout()->formats();
        QCOMPARE(tint.size(), 1);
        QCOMPARE(tint.first().start, 7);
        QCOMPARE(tint.first().length, 3);
    }

    // Copy offers RTF and plain text; pasting RTF keeps its formats.
    void clipboard()
    {
        VEditorView view;
        view.SetData(kSample);
        view.SetSelection(4, 7);
        view.copy();
        const QMimeData *mime = QApplication::clipboard()->mimeData();
        QVERIFY(mime->hasFormat(QStringLiteral("text/rtf")));
        QCOMPARE(mime->text(), QStringLiteral("due"));

        VEditorView target;
        target.SetData("{\\rtf1\\ansi\\pard xy\\par}");
        target.SetCursor(1);
        target.paste();
        QCOMPARE(target.GetDataText(-1, 0), QStringLiteral("xduey"));
        VEditorDocumentCore core;
        core.SetData(target.GetDataRTF());
        QVERIFY(core.GetDocument().GetParagraph(0).GetRuns().at(1).format.bold);
    }

    // The editor frame hands the text back only when kept, with its plain
    // text cut to the limit.
    void frameEdit()
    {
        QByteArray rtf = kSample;
        VEditorFrameInfo info;
        info.SetReadText(7, 0);
        whenModalOpens([](QWidget *w) {
            auto *frame = qobject_cast<VEditorFrame *>(w);
            frame->GetView()->SetCursor(0);
            QTest::keyClicks(frame->GetView(), QStringLiteral("Ecco "));
            QTest::mouseClick(frame->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
        });
        QCOMPARE(VEditorFrameEdit(rtf, QStringLiteral("Descrizione"), info), 1);
        QVERIFY(rtf.contains("Ecco"));
        QCOMPARE(info.GetText(), QStringLiteral("Ecco un"));

        const QByteArray before = rtf;
        whenModalOpens([](QWidget *w) {
            QTest::keyClicks(qobject_cast<VEditorFrame *>(w)->GetView(), QStringLiteral("zzz"));
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cancelButton")), Qt::LeftButton);
        });
        QCOMPARE(VEditorFrameEdit(rtf, QStringLiteral("Descrizione"), info), 0);
        QCOMPARE(rtf, before);
    }

    // A read-only frame offers no OK and ignores typing.
    void readOnlyFrame()
    {
        VEditorFrameInfo info;
        info.SetReadOnly();
        VEditorFrame frame(kSample, QStringLiteral("Descrizione"), info);
        QVERIFY(!frame.findChild<QPushButton *>(QStringLiteral("okButton")));
        QTest::keyClicks(frame.GetView(), QStringLiteral("zzz"));
        QVERIFY(!frame.GetView()->GetDataText().contains(QStringLiteral("zzz")));
    }
};

VTEST_CLASS(tst_VEditorView)
#include "tst_VEditorView.moc"
