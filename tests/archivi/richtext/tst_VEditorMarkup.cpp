/*
 * Drives the editor's markup commands on a document held in memory, without a window: wrapping
 * text in keys, inserting print commands, switching features by property, building the context
 * menu and exchanging document data. A test fills a Fixture, sets the cursor or selection on the
 * core, calls the markup object and reads text and selection back from the core. Properties decide
 * which commands are offered, and refusals are checked through the messages that VPromptScript
 * records.
 */
#include "vtest.h"
#include "VArchive.h"
#include "VArchivi.h"
#include "VDataObject.h"
#include "VDataSource.h"
#include "VEditorDocumentCore.h"
#include "VEditorMarkup.h"
#include "VMenuResource.h"
#include "VPromptScript.h"

#include <QMimeData>
#include <QtTest>

namespace {

// An archive object that is never opened: enough to be pointed at.
class NoArchive : public VArchivi {
public:
    // Not called by any test; the object serves only as an address to store and compare.
    int Import(VArchive &, VdbTableMaps *, VProgress *) override { return 0; }
};

// The markup object works on the core next to it. Members are built in order of declaration and
// destroyed in reverse, so core has to stay first.
struct Fixture {
    VEditorDocumentCore core;
    VEditorMarkup markup{core};
    explicit Fixture(const QString &text) { core.SetData(text.toUtf8()); }
    QString text() const { return core.GetPositionText(); }
    QPair<int, int> selection() const
    {
        int s, e;
        core.GetSelection(s, e);
        return {s, e};
    }
};

} // namespace

class tst_VEditorMarkup : public QObject {
    Q_OBJECT
private slots:
    // A selection is wrapped and stays selected with its keys; without one
    // the keys go at the cursor and the cursor stays before them.
    void wrap_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("selected");
        // The last column is the length of the wrapped text: 7 for {legge}, 3 for abc and 12 for
        // {fine legge} make 22.
        QTest::newRow("law") << int(VEditorMarkup::CmdLegge) << "" << "x {legge}abc{fine legge} y" << 22;
        QTest::newRow("marker") << int(VEditorMarkup::CmdMarcatore) << "" << "x {tag}abc{fine tag} y" << 18;
        QTest::newRow("free key") << int(VEditorMarkup::CmdKey) << "voce" << "x {voce}abc{fine voce} y" << 20;
        QTest::newRow("short") << int(VEditorMarkup::CmdBreve) << "" << "x {breve}abc{fine breve} y" << 22;
        QTest::newRow("summary") << int(VEditorMarkup::CmdRiassunto) << "" << "x {riassunto}abc{fine riassunto} y" << 30;
    }

    void wrap()
    {
        QFETCH(int, command);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QFETCH(int, selected);
        auto run = [&](Fixture &f) {
            // An empty name is passed as a null QVariant, which clears the property; only the free
            // key row needs a name.
            f.markup.SetEditorProperty(VEditorMarkup::s_lpszPropertyKey, key.isEmpty() ? QVariant() : QVariant(key));
            switch (command) {
            case VEditorMarkup::CmdLegge: f.markup.OnLegge(); break;
            case VEditorMarkup::CmdMarcatore: f.markup.OnMarcatore(); break;
            case VEditorMarkup::CmdKey: f.markup.OnKey(); break;
            case VEditorMarkup::CmdBreve: f.markup.OnBreve(); break;
            default: f.markup.OnRiassunto(); break;
            }
        };
        Fixture f(QStringLiteral("x abc y"));
        // Positions 2 to 5 cover abc, the end being exclusive.
        f.core.SetSelection(2, 5);
        run(f);
        QCOMPARE(f.text(), expected);
        // The start stays at 2 and the end moves past the closing key; for the law that is 2 + 22
        // = 24.
        QCOMPARE(f.selection(), qMakePair(2, 2 + selected));

        // No selection: the keys at the cursor, the cursor before them.
        Fixture g(QStringLiteral("x  y"));
        g.core.SetCursor(2);
        run(g);
        // Without a selection the result is the same pair of keys with nothing between them.
        QCOMPARE(g.text(), QString(expected).remove(QStringLiteral("abc")));
        QCOMPARE(g.selection(), qMakePair(2, 2));
    }

    // Short and summary keys do not nest nor overlap.
    void breveRules()
    {
        VPromptScript prompt;
        Fixture open(QStringLiteral("{breve}testo senza fine"));
        // The opening key takes 7 characters, so 10 is inside "testo". The key is still open
        // there, and the command must refuse with a message.
        open.core.SetCursor(10);
        open.markup.OnBreve();
        QCOMPARE(open.text(), QStringLiteral("{breve}testo senza fine"));
        QCOMPARE(prompt.Texts().size(), 1);

        Fixture closed(QStringLiteral("{breve}a{fine breve} poi"));
        // The closed span ends at 20, and the blank and the p bring the cursor to 22. A span
        // already closed does not count, so the keys go in and no message is added.
        closed.core.SetCursor(22);
        closed.markup.OnBreve();
        QCOMPARE(closed.text(), QStringLiteral("{breve}a{fine breve} p{breve}{fine breve}oi"));
        QCOMPARE(prompt.Texts().size(), 1);

        Fixture over(QStringLiteral("uno {breve}a{fine breve} due"));
        // The selection covers all 28 characters, the short span included. A summary may not
        // enclose it although the two keys differ, and text and selection stay as they were.
        over.core.SetSelection(0, 28);
        over.markup.OnRiassunto();
        QCOMPARE(over.text(), QStringLiteral("uno {breve}a{fine breve} due"));
        QCOMPARE(over.selection(), qMakePair(0, 28));
        QCOMPARE(prompt.Texts().size(), 2);
        QVERIFY(prompt.Texts().at(1).contains(QStringLiteral("riassunto")));

        // A key in another paragraph before the cursor counts too.
        Fixture before(QStringLiteral("{riassunto}x\ny"));
        before.core.SetCursor(14);
        before.markup.OnBreve();
        QCOMPARE(prompt.Texts().size(), 3);
        // The opening key takes positions 0 to 11, so the range from 0 finds it still open, while
        // the range from 12 starts after it and does not.
        QCOMPARE(before.markup.ComandoActive(0, 14, 1), 1);
        QCOMPARE(before.markup.ComandoActive(12, 14, 1), 0);
        QCOMPARE(before.markup.ComandoActive(0, 0, 0), 0);
    }

    void languageAndReadOnly()
    {
        Fixture f(QStringLiteral("hello"));
        f.core.SetSelectionAll();
        // An empty language has no key to write, so the selected text stays bare.
        f.markup.OnLanguage(QString());
        QCOMPARE(f.text(), QStringLiteral("hello"));
        f.markup.OnLanguage(QStringLiteral("en"));
        QCOMPARE(f.text(), QStringLiteral("{lingua: en}hello{fine lingua}"));

        Fixture ro(QStringLiteral("hello"));
        // Set after the text was loaded. The three calls below reach the document by different
        // ways, and each has to respect the flag by itself.
        ro.core.SetReadOnly(true);
        ro.core.SetSelectionAll();
        ro.markup.OnLegge();
        ro.markup.OnBreve();
        ro.markup.InsertPrintCommand(QStringLiteral("{Stampa.Data}"), 5);
        QCOMPARE(ro.text(), QStringLiteral("hello"));
        QVERIFY(!ro.markup.IsEnabled(VEditorMarkup::CmdLegge));
    }

    void properties()
    {
        Fixture f{QString()};
        NoArchive archive;
        // This property carries an archive pointer and not a plain on or off value; the same
        // pointer must come back from GetArchive.
        QCOMPARE(f.markup.SetEditorProperty(VEditorMarkup::s_lpszPropertyPrint, VEditorMarkup::ArchiveValue(&archive)), 1);
        QCOMPARE(f.markup.GetArchive(), &archive);
        QVERIFY(f.markup.IsEnabled(VEditorMarkup::CmdPrint));
        // A 0 switches the property off and also forgets the archive, so no old pointer is left
        // behind.
        QCOMPARE(f.markup.SetEditorProperty(VEditorMarkup::s_lpszPropertyPrint, 0), 1);
        QCOMPARE(f.markup.GetProperties(), 0u);
        QVERIFY(!f.markup.GetArchive());
        QVERIFY(!f.markup.IsEnabled(VEditorMarkup::CmdPrint));

        f.markup.SetEditorProperty(VEditorMarkup::s_lpszPropertyBreve, 1);
        QCOMPARE(f.markup.SetEditorProperty(QStringLiteral("VEditor::PropertyNone"), 1), 0);
        int out = -1;
        // An unknown name answers 0 and leaves the output alone, which is why out starts at -1.
        QCOMPARE(f.markup.GetEditorProperty(QStringLiteral("VEditor::PropertyNone"), out), 0);
        QCOMPARE(out, -1);
        QCOMPARE(f.markup.GetProperties(), unsigned(VEditorMarkup::PropertyBreve));
        QCOMPARE(f.markup.GetEditorProperty(VEditorMarkup::s_lpszPropertyBreve, out), 1);
        QCOMPARE(out, 1);
        f.markup.SetEditorProperty(VEditorMarkup::s_lpszPropertyKey, QStringLiteral("voce"));
        QCOMPARE(f.markup.GetKeyName(), QStringLiteral("voce"));
        // The key property is switched by its name: a string sets it, a null QVariant clears its
        // bit. Breve, set earlier, must survive.
        f.markup.SetEditorProperty(VEditorMarkup::s_lpszPropertyKey, QVariant());
        QCOMPARE(f.markup.GetProperties(), unsigned(VEditorMarkup::PropertyBreve));
    }

    // The entries appear in the order of the menus, each only with its property.
    void contextMenu()
    {
        Fixture f{QString()};
        VMenuResource menu;
        // With no property set there is nothing to offer, and the loader says so by answering
        // false.
        QVERIFY(!f.markup.ContextLoadOptionMenu(menu));
        // Set in an order other than that of the menu, so the order checked below cannot come from
        // the order of these calls.
        for (const QString *name : {&VEditorMarkup::s_lpszPropertyMarcatore, &VEditorMarkup::s_lpszPropertyLanguage,
                                    &VEditorMarkup::s_lpszPropertyBreve, &VEditorMarkup::s_lpszPropertyLegge})
            f.markup.SetEditorProperty(*name, 1);
        NoArchive archive;
        f.markup.SetEditorProperty(VEditorMarkup::s_lpszPropertyPrint, VEditorMarkup::ArchiveValue(&archive));
        f.markup.SetEditorProperty(VEditorMarkup::s_lpszPropertyKey, QStringLiteral("voce"));
        QVERIFY(f.markup.ContextLoadOptionMenu(menu));
        QList<int> ids;
        for (const VMenuItem &popup : menu.GetItems())
            for (const VMenuItem &item : popup.GetItems())
                ids.append(item.GetID());
        // Six properties give seven entries, so one property may bring more than a single command.
        QCOMPARE(ids, (QList<int>{8194, 49276, 8104, 8103, 49297, 32811, 32785}));
        // The caption of the free key entry is made from the key name set above.
        QCOMPARE(menu.GetMenuString(32785), QStringLiteral("Crea voce"));
    }

    // A print command replaces the selection, stays selected and is
    // coloured by kind.
    void printCommand_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<quint32>("color");
        QTest::newRow("command") << 1 << quint32(0x008000);
        QTest::newRow("command with arguments") << 3 << quint32(0x800000);
        QTest::newRow("value") << 5 << quint32(VEditorColorAuto);
    }

    void printCommand()
    {
        QFETCH(int, kind);
        QFETCH(quint32, color);
        Fixture f(QStringLiteral("Data: XX."));
        f.core.SetSelection(6, 8);
        f.markup.InsertPrintCommand(QStringLiteral("{Stampa.Data}"), kind);
        QCOMPARE(f.text(), QStringLiteral("Data: {Stampa.Data}."));
        // The command is 13 characters long and starts at 6, so the selection ends at 19.
        QCOMPARE(f.selection(), qMakePair(6, 19));
        QVERIFY(f.core.GetModify());
        const VEditorParagraph &p = f.core.GetDocument().GetParagraph(0);
        // Position 7 is inside the command and takes the colour of its kind; position 0, before
        // it, must keep the automatic colour.
        QCOMPARE(p.GetCharFormat(7).color, color);
        QCOMPARE(p.GetCharFormat(0).color, VEditorColorAuto);
    }

    // The record of document data reads back; data of another database or
    // archive are refused with a message and insert nothing.
    void documentData()
    {
        VDataSource source;
        // The text is given in pieces, which read back as one string.
        VEditorMarkup::WriteDocumentData(source.GetArchive(), QStringLiteral("/dati/lavoro.qdb"), 12,
                                         {QStringLiteral("Relazione "), QStringLiteral("tecnica")});
        // Ends the writing and files the record under its format; the MIME data is made after
        // that.
        source.CloseData(VEditorMarkup::ClipboardFormat());
        std::unique_ptr<QMimeData> mime(source.CreateMimeData());
        VDataObject data;
        // The data object gets a bare pointer while the unique_ptr keeps ownership. It is declared
        // after mime and so is destroyed before it.
        data.Attach(mime.get());
        VArchive *ar = data.OpenData(VEditorMarkup::ClipboardFormat());
        QVERIFY(ar);
        QString identity, text;
        qint32 id = 0;
        QVERIFY(VEditorMarkup::ReadDocumentData(*ar, identity, id, text));
        QCOMPARE(identity, QStringLiteral("/dati/lavoro.qdb"));
        QCOMPARE(id, 12);
        QCOMPARE(text, QStringLiteral("Relazione tecnica"));

        Fixture f{QString()};
        NoArchive archive;
        QVERIFY(!f.markup.AcceptsDocumentData());
        f.markup.SetEditorProperty(VEditorMarkup::s_lpszPropertyDatiGenerali, VEditorMarkup::ArchiveValue(&archive));
        QVERIFY(f.markup.AcceptsDocumentData());
        VPromptScript prompt;
        // text still holds "Relazione tecnica" from the read above, so finding it empty afterwards
        // proves that a refused drop clears its output.
        QVERIFY(!f.markup.DropDocumentData(data, text));
        QVERIFY(text.isEmpty());
        QCOMPARE(prompt.Texts().size(), 1);
    }
};

VTEST_CLASS(tst_VEditorMarkup)
#include "tst_VEditorMarkup.moc"
