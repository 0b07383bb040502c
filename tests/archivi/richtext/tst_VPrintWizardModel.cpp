/*
 * Checks the model behind the print wizard, which offers sources of commands, loads one into a
 * flat list of items and turns the chosen item into command text. Kinds must exist before the
 * model is built, since it gathers its sources from them. LoadSource then takes a position in that
 * source list, and Choose a position in the loaded items, where each parent is an index into the
 * same list. The last slot covers the editor's ribbon groups, which share nothing with the model.
 */
#include "vtest.h"
#include "FakeArchiviType.h"
#include "VArchivi.h"
#include "VException.h"
#include "VEditRibbon.h"
#include "VPrintWizardModel.h"

#include <QtTest>

namespace {

// A kind that offers print commands (or none).
class PrintingType : public FakeArchiviType {
public:
    // The print name is made from the type number, so kinds of different types do not clash.
    PrintingType(int type, QList<VArchiviPrintCommand_t> commands)
        : FakeArchiviType(type, QStringLiteral("p%1").arg(type)), m_commands(std::move(commands)) {}
    void PrintCommand(VArchivi *, VArchiviPrintCommands_t &commands, const QString &) override
    {
        for (VArchiviPrintCommand_t c : m_commands)
            commands.Add(c);
    }
    QList<VArchiviPrintCommand_t> m_commands;
};

// An archive whose type is set by the test. It offers a heading and one command below it, with the
// depth given as a number.
class TypedArchive : public VArchivi {
public:
    explicit TypedArchive(int type) : m_type(type) {}
    int GetType() override { return m_type; }
    int Import(VArchive &, VdbTableMaps *, VProgress *) override { return 0; }
    void OnPrintCommandDatiGenerali(VArchiviPrintCommands_t &commands) override
    {
        commands.Add(0, QStringLiteral("Dati generali"), 0);
        commands.Add(1, QStringLiteral("Stampa.Committente"), 5);
    }
    int m_type;
};

// Gives the position of the first item with exactly this text, or -1, which the tests also use to
// prove that an item is absent.
int itemOf(const VPrintWizardModel &model, const QString &text)
{
    for (int i = 0; i < model.GetItems().size(); ++i)
        if (model.GetItems().at(i).text == text)
            return i;
    return -1;
}

} // namespace

// Follows the model from its list of sources to a chosen command, including lists that are empty
// or wrongly nested.
class tst_VPrintWizardModel : public QObject {
    Q_OBJECT
private slots:
    // The combo: built-in list, the archive's commands, then each kind that
    // offers any; the archive's own kind comes chosen.
    void sources()
    {
        PrintingType silent(3, {});
        PrintingType elenco(0, {{QStringLiteral("Elenco"), 0}, {QStringLiteral("\tStampa.Elenco.Codice"), 5}});
        PrintingType misure(1, {{QStringLiteral("Stampa.Misure"), 1}});
        TypedArchive archive(1);
        VPrintWizardModel model(archive, false);
        // Built-in list and archive make two, and the kinds of type 0 and 1 make four; the silent
        // kind is left out.
        QCOMPARE(model.GetSources().size(), 4);
        QCOMPARE(model.GetSources().at(0).id, int(VPrintWizardModel::SourceBuiltIn));
        QCOMPARE(model.GetSources().at(1).id, int(VPrintWizardModel::SourceArchive));
        QCOMPARE(model.GetSources().at(2).id, 0);
        QCOMPARE(model.GetSources().at(3).name, QStringLiteral("Tipo 1"));
        // The archive has type 1, and its kind stands at position 3. The result is a position in
        // the list, not a source id.
        QCOMPARE(model.GetStartSource(), 3);
        model.LoadSource(1);
        QCOMPARE(model.GetItems().size(), 2);
        // The second command was added at depth 1, so its parent is the heading at index 0.
        QCOMPARE(model.GetItems().at(1).parent, 0);

        TypedArchive none(3);
        VPrintWizardModel empty(none, false);
        // Type 3 offers no commands and is not among the sources, so nothing is chosen at the
        // start. Loading -1 must then be harmless and leave no items.
        QCOMPARE(empty.GetStartSource(), -1);
        empty.LoadSource(empty.GetStartSource());
        QVERIFY(empty.GetItems().isEmpty());
    }

    // Values only: no commands, but the headings; a heading is never chosen.
    void builtInAndChoice()
    {
        TypedArchive archive(99);
        VPrintWizardModel values(archive, true);
        values.LoadSource(0);
        QCOMPARE(itemOf(values, QStringLiteral("Stampa.Nuova Pagina")), -1);
        QCOMPARE(itemOf(values, QStringLiteral("Stampa.Se()")), -1);
        const int page = itemOf(values, QStringLiteral("Pagina"));
        QCOMPARE(page, 0);
        // Item 0 is a heading: Choose refuses it and the chosen index stays at -1.
        QVERIFY(!values.Choose(page));
        QCOMPARE(values.GetChosen(), -1);
        const int number = itemOf(values, QStringLiteral("Stampa.Numero Pagina"));
        QCOMPARE(values.GetItems().at(number).parent, page);

        VPrintWizardModel all(archive, false);
        all.LoadSource(0);
        QCOMPARE(all.GetItems().size(), VPrintWizardModel::BuiltIn().size());
        QVERIFY(all.Choose(itemOf(all, QStringLiteral("Stampa.Data"))));
        // The command text is the item's text in braces, ready to be put into a layout.
        QCOMPARE(all.GetCommandText(), QStringLiteral("{Stampa.Data}"));
        QCOMPARE(all.GetCommandKind(), 5);
        const int revision = itemOf(all, QStringLiteral("Stampa.Revisioni.Archivio.Testo"));
        QCOMPARE(all.GetItems().at(all.GetItems().at(revision).parent).text, QStringLiteral("Archivio"));
    }

    // A command two levels below anything so far is a fault of its list.
    void depthJump()
    {
        // Depth is the number of leading tabs. After "Gruppo" at depth 0 the next item may be at
        // most at depth 1, but this one is at 2 and has no possible parent.
        PrintingType bad(2, {{QStringLiteral("Gruppo"), 0}, {QStringLiteral("\t\tStampa.Troppo"), 5}});
        TypedArchive archive(2);
        VPrintWizardModel model(archive, false);
        // The model is built without complaint; the fault shows when the list is loaded.
        QVERIFY_THROWS_EXCEPTION(VException, model.LoadSource(model.GetStartSource()));
    }

    void images()
    {
        QCOMPARE(VPrintWizardModel::TreeImage(0, true), 0);
        QCOMPARE(VPrintWizardModel::TreeImage(0, false), 1);
        QCOMPARE(VPrintWizardModel::TreeImage(5, false), 6);
        // No single offset turns a source id into its image: 4 is moved by 7, 17 and 18 by 9, and
        // 250 falls to 24.
        QCOMPARE(VPrintWizardModel::SourceImage(4), 11);
        QCOMPARE(VPrintWizardModel::SourceImage(250), 24);
        QCOMPARE(VPrintWizardModel::SourceImage(17), 26);
        QCOMPARE(VPrintWizardModel::SourceImage(18), 27);
    }

    // The three builders on one tab give the editor's four groups in order.
    void ribbonGroups()
    {
        VRibbonTab tab;
        VRibbonGroup *format = VEditCreateGroupItem(tab);
        QCOMPARE(format->captionId, 8032);
        VEditCreateGroupModify(tab);
        QCOMPARE(VEditCreateGroupClipboard(tab)->captionId, 8034);
        QList<int> captions;
        for (const VRibbonGroup &g : tab.groups)
            captions.append(g.captionId);
        // Three builder calls leave four groups. The one returned by the first call, 8032, stands
        // second.
        QCOMPARE(captions, (QList<int>{8002, 8032, 8033, 8034}));
        const VRibbonGroup &g = tab.groups.at(1);
        QList<int> ids;
        for (const VRibbonControl &c : g.controls)
            ids.append(c.id);
        // The order matters as well as the ids, because the checks below address controls by
        // position: 13 is 57642, 14 is 49613 and 15 is 49614.
        QCOMPARE(ids, (QList<int>{49101, 49103, 49102, 49104, 49131, 49108, 49113, 49115, 49105, 49100, 49107, 49106,
                                  49110, 57642, 49613, 49614}));
        QCOMPARE(g.controls.at(13).popup.size(), 3);
        QVERIFY(g.controls.at(14).beginGroup);
        QVERIFY(!g.controls.at(15).beginGroup);
        const VRibbonControl &paste = tab.groups.at(3).controls.first();
        QCOMPARE(paste.id, 57637);
        QVERIFY(paste.popup.last().beginGroup);
    }
};

VTEST_CLASS(tst_VPrintWizardModel)
#include "tst_VPrintWizardModel.moc"
