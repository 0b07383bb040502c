/*
 * Tests a filter item that shows a record table as a tree: loading, captions, editing commands,
 * copies between database files, drops, the recycle bin, notifications and the criteria. Most
 * tests open a Client on a new file, fill its table, show the tree, and run a command on a node.
 * They then compare the outline of the pane with that of the recordset, so that the display and
 * the table are both checked. Scripted objects and runner functions take the place of the user in
 * the dialogs, and have to be set before the command that opens the dialog.
 */
#include "vtest.h"
#include "DBTreeFixture.h"
#include "VArchive.h"
#include "VArchiviResource.h"
#include "VClipboard.h"
#include "VCmdUI.h"
#include "VDataObject.h"
#include "VDataSource.h"
#include "VException.h"
#include "VFilterDBTreeCopyWizard.h"
#include "VFilterDBTreePropertyData.h"
#include "VFilterDatabaseFinder.h"
#include "VMenuResource.h"
#include "VPromptScript.h"
#include "VWizard.h"
#include "VdbRecycledBin.h"
#include <QMimeData>
#include <QtTest>

using namespace dbfixture;

namespace {

// The property dialog as a user fills it: the next code and text.
struct ScriptedProperties {
    // The runner is set for the whole class VFilterDBTreePropertyData, not for one tree, so one
    // object of this type at a time is in force. The lambda keeps a pointer to this object, which
    // therefore must stay where it is.
    ScriptedProperties()
    {
        VFilterDBTreePropertyData::SetRunner([this](VFilterDBTreePropertyData &data) {
            // Counted before the answers are looked at, so a dialog that opens with no answer left
            // still shows up in the count.
            ++shown;
            if (answers.isEmpty())
                return false;
            // Each dialog uses up one answer, in the order they were listed.
            const auto [code, text] = answers.takeFirst();
            data.m_strCode = code;
            data.m_strText = text;
            return true;
        });
    }
    // Takes the runner away again, since it would otherwise point to a destroyed object.
    ~ScriptedProperties() { VFilterDBTreePropertyData::SetRunner(nullptr); }
    QList<QPair<QString, QString>> answers;
    int shown = 0;
};

// Data as a drop brings it: the records closed into a data source.
std::unique_ptr<QMimeData> dropData(const std::function<void(VDataSource &)> &fill)
{
    VDataSource source(0);
    // The callback has to serialize its records and close them under a clipboard format before the
    // MIME data is made from the source.
    fill(source);
    // The caller owns the data and keeps it alive for as long as a VDataObject is attached to it.
    return std::unique_ptr<QMimeData>(source.CreateMimeData());
}

// What a drag out of a recordset's recycle bin brings.
std::unique_ptr<QMimeData> recycledData(VdbRecordset &recordset, const QList<long> &entries)
{
    VdbRecycledBin bin(recordset);
    auto mime = std::make_unique<QMimeData>();
    // The format name and the bytes come from the same bin, so the receiving tree can recognise
    // the stream.
    mime->setData(bin.GetMime(), bin.Stream(entries));
    return mime;
}

// A copy wizard whose copy of one row fails.
class FailingWizard : public VFilterDBTreeCopyWizard {
public:
    FailingWizard(VFilterDBTree *owner, QString failing)
        : VFilterDBTreeCopyWizard(owner)
        , m_failing(std::move(failing))
    {
    }
    qint32 OnCopy(VdbBookmark row, VdbRecordset *destination, qint32 after, qint32 parent, int top) override
    {
        // The check runs before the base class copies the row, so the failure strikes in the
        // middle of a copy, after the parent row has been written. The caption is compared by its
        // start: "01.02" matches "01.02 - Murature" and would match "01.02.01 - Mattoni" too.
        if (OnTextItem(GetSource(), row).startsWith(m_failing))
            V_THROW(VException, QStringLiteral("riga rifiutata / row refused"));
        return VFilterDBTreeCopyWizard::OnCopy(row, destination, after, parent, top);
    }

private:
    QString m_failing;
};

class FailingTree : public TracingTree {
public:
    // A tree supplies its own copy wizard through this override, which is how a normal paste ends
    // up in FailingWizard.
    VFilterDBTreeCopyWizard *GetCopyWizard() override { return new FailingWizard(this, QStringLiteral("01.02")); }
};

} // namespace

class tst_VFilterDBTree : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    int m_file = 0;
    // The counter goes up on each call, so no two calls name the same file. A test that needs two
    // clients on one file must keep the path, as secondClientFollows does.
    QString newPath() { return m_dir.filePath(QStringLiteral("categorie%1.db").arg(++m_file)); }

private slots:
    // Records load level by level under their parents, after the no-value
    // node, with captions from the pattern.
    void loadsBreadthFirst()
    {
        Client a(newPath(), true);
        const Sample s = Fill(*a.rs);
        a.Show();
        // The ids in order of insertion: 0 for the no-value node, then the top level, the second
        // level and the third. A parent is thus in the pane before its children arrive.
        QCOMPARE(a.item.inserted, (QList<qint32>{0, qint32(s.edili), qint32(s.impianti), qint32(s.scavi),
                                                 qint32(s.murature), qint32(s.elettrici), qint32(s.mattoni)}));
        // The same nodes read in display order, with one leading dot for each level below the top
        // records.
        QCOMPARE(a.Outline(), (QStringList{QStringLiteral("(nessuno)"), QStringLiteral("01 - Opere edili"),
                                           QStringLiteral(".01.01 - Scavi"), QStringLiteral(".01.02 - Murature"),
                                           QStringLiteral("..01.02.01 - Mattoni"), QStringLiteral("02 - Impianti"),
                                           QStringLiteral(".02.01 - Elettrici")}));
        QVERIFY(a.item.IsDataTree());
        QCOMPARE(a.pane.GetItemCommand(a.Node(qint32(s.scavi))), VFilterDBTree::MenuId);
        // A record already shown is not inserted twice.
        QCOMPARE(a.item.AddTreeItem(qint32(s.scavi), true), a.Node(qint32(s.scavi)));
        // Six records, the no-value node and the top node make 8; a second insertion of Scavi
        // would give 9.
        QCOMPARE(a.pane.GetCount(), 8);
    }

    void captions_data()
    {
        // Qt Test runs captions() once for each row added here. A name between two # signs stands
        // for the value of that column, and other characters are kept as they are.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("caption");
        QTest::newRow("code and text") << "Codice" << "Descrizione" << QString() << "01 - Opere edili";
        QTest::newRow("code only") << "Codice" << QString() << QString() << "01";
        QTest::newRow("text only") << QString() << "Descrizione" << QString() << "Opere edili";
        QTest::newRow("neither keeps the pattern") << QString() << QString() << "[#Codice#]" << "[01]";
        // The first two signs enclose Codice and give "01"; the third has no partner, so "#resto"
        // stays as plain text.
        QTest::newRow("unpaired sign") << QString() << QString() << "#Codice# #resto" << "01 #resto";
        // A column without a value adds nothing, but the dash between the two columns remains.
        QTest::newRow("empty value") << QString() << QString() << "#Vuoto#-#Codice#" << "-01";
    }

    void captions()
    {
        QFETCH(QString, code);
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(QString, caption);
        Client a(newPath(), true);
        const Sample s = Fill(*a.rs);
        VFilterDBTree item;
        item.SetTextItem(pattern);
        // Called after SetTextItem, because the columns given here decide the caption and only two
        // empty names leave the earlier pattern in force.
        item.SetRecordsetColumns(code, text, QString());
        // The caption needs just a recordset and a row: this item is in no pane and has loaded
        // nothing.
        QCOMPARE(item.TextItem(a.rs.get(), a.rs->GetBookmark(s.edili)), caption);
    }

    // Add, move and delete in one client; the other client's tree follows.
    void secondClientFollows()
    {
        const QString path = newPath();
        // Both trees are shown with this one server, which carries the changes made in the first
        // to the second.
        VSinkServer server;
        Client a(path, true);
        const Sample s = Fill(*a.rs);
        a.Show(&server);
        // A second client on the same file, with a recordset of its own, so what it shows after a
        // change does not come from the first client's objects.
        Client b(path);
        b.Show(&server);
        ScriptedProperties properties;

        properties.answers = {{QStringLiteral("01.03"), QStringLiteral("Solai")}};
        // The new record becomes the next sibling of Murature. In the outline it therefore comes
        // after 01.02.01, which belongs to the subtree of Murature.
        QCOMPARE(a.item.AddItem(a.Node(qint32(s.murature)), VFilterDBTree::AddAfter, 1), 1);
        QCOMPARE(properties.shown, 1);
        const QStringList afterAdd{QStringLiteral("(nessuno)"), QStringLiteral("01 - Opere edili"),
                                   QStringLiteral(".01.01 - Scavi"), QStringLiteral(".01.02 - Murature"),
                                   QStringLiteral("..01.02.01 - Mattoni"), QStringLiteral(".01.03 - Solai"),
                                   QStringLiteral("02 - Impianti"), QStringLiteral(".02.01 - Elettrici")};
        QCOMPARE(a.Outline(), afterAdd);
        QCOMPARE(b.Outline(), afterAdd);

        // Murature leaves 01 and lands right after it at the top level, taking Mattoni along.
        // Scavi then changes places with Solai, the only sibling it has left. The codes are not
        // rewritten, so 01.02 keeps its code at the top level.
        QCOMPARE(a.item.MoveItem(a.Node(qint32(s.murature)), VFilterDBTree::MoveOut, 1), 1);
        QCOMPARE(a.item.MoveItem(a.Node(qint32(s.scavi)), VFilterDBTree::MoveDown, 1), 1);
        const QStringList afterMove{QStringLiteral("(nessuno)"), QStringLiteral("01 - Opere edili"),
                                    QStringLiteral(".01.03 - Solai"), QStringLiteral(".01.01 - Scavi"),
                                    QStringLiteral("01.02 - Murature"), QStringLiteral(".01.02.01 - Mattoni"),
                                    QStringLiteral("02 - Impianti"), QStringLiteral(".02.01 - Elettrici")};
        QCOMPARE(a.Outline(), afterMove);
        QCOMPARE(b.Outline(), afterMove);

        // Two of the chosen ids lie in the subtree about to be deleted and one outside it, so both
        // the removal and the survival of a choice can be seen.
        b.criteria.Set(qint32(s.murature));
        b.criteria.Set(qint32(s.mattoni));
        b.criteria.Set(qint32(s.impianti));
        VPromptScript prompt;
        prompt.Answer(VPrompt::IDOK);
        QCOMPARE(a.item.DeleteItem(a.Node(qint32(s.murature)), 1), 1);
        // One question covers the whole subtree, not one for each record.
        QCOMPARE(prompt.Texts().size(), 1);
        const QStringList afterDelete{QStringLiteral("(nessuno)"), QStringLiteral("01 - Opere edili"),
                                      QStringLiteral(".01.03 - Solai"), QStringLiteral(".01.01 - Scavi"),
                                      QStringLiteral("02 - Impianti"), QStringLiteral(".02.01 - Elettrici")};
        QCOMPARE(a.Outline(), afterDelete);
        QCOMPARE(b.Outline(), afterDelete);
        // The other client's criteria lose the ids of the whole subtree.
        QCOMPARE(b.criteria.GetIds(), (QList<qint32>{qint32(s.impianti)}));
        // The delete named only Murature; its child has to vanish from the second tree as well.
        QVERIFY(!b.Node(qint32(s.mattoni)));
    }

    // Where each command is available, and the menu without what is not.
    void commandAvailability()
    {
        Client a(newPath(), true);
        const Sample s = Fill(*a.rs);
        a.Show();
        const VFilterNode top = a.item.GetRootItem();
        const VFilterNode none = a.item.GetNullNode();
        const VFilterNode scavi = a.Node(qint32(s.scavi));
        const VFilterNode murature = a.Node(qint32(s.murature));
        // Throughout this test a last argument of 0 only asks whether a command is available, so
        // the tree stays the same from one line to the next.
        QCOMPARE(a.item.AddItem(top, VFilterDBTree::AddAt, 0), 0);
        QCOMPARE(a.item.AddItem(top, VFilterDBTree::AddAfter, 0), 0);
        QCOMPARE(a.item.AddItem(top, VFilterDBTree::AddLast, 0), 0);
        QCOMPARE(a.item.AddItem(none, VFilterDBTree::AddAt, 0), 0);
        // Adding is possible after the no-value node but not at its place, so that node stays
        // first.
        QCOMPARE(a.item.AddItem(none, VFilterDBTree::AddAfter, 0), 1);
        // The no-value node has no record behind it, so there is nothing to delete or to edit.
        QCOMPARE(a.item.DeleteItem(none, 0), 0);
        QCOMPARE(a.item.PropertyItem(none, 0), 0);
        // Edili is already at the top level and has no parent to move out of.
        QCOMPARE(a.item.MoveItem(a.Node(qint32(s.edili)), VFilterDBTree::MoveOut, 0), 0);
        QCOMPARE(a.item.MoveItem(a.Node(qint32(s.edili)), VFilterDBTree::MoveUp, 0), 0); // the no-value node is before
        // Scavi is the first child and has no sibling before it to move into; Murature can go
        // under Scavi.
        QCOMPARE(a.item.MoveItem(scavi, VFilterDBTree::MoveIn, 0), 0);
        QCOMPARE(a.item.MoveItem(murature, VFilterDBTree::MoveIn, 0), 1);
        // Murature is the last child of 01.
        QCOMPARE(a.item.MoveItem(murature, VFilterDBTree::MoveDown, 0), 0);
        QCOMPARE(a.item.CopyItem(top, 0), 0);
        QCOMPARE(a.item.CopyItem(scavi, 0), 1);

        VMenuResource menu;
        // The menu is loaded whole first; OnItemCommandMenu then takes out the commands that do
        // not apply to the tree.
        QVERIFY(a.item.OnItemCommandLoadMenu(menu, VFilterDBTree::MenuId));
        QPoint point;
        a.item.OnItemCommandMenu(scavi, menu, point);
        QVERIFY(menu.FindCommand(VFilterDBTree::CmdAddChild));
        QVERIFY(menu.FindCommand(VFilterDBTree::CmdRecycled));
        QVERIFY(!menu.FindCommand(VFilterDBTree::CmdRecode)); // no subclass recodes
        QVERIFY(!menu.FindCommand(VFilterDBTree::CmdBreve));
        VCmdUI update(VFilterDBTree::CmdDelete);
        // The result 1 says that the command was dealt with, not that it can be used; the
        // availability is in the update object.
        QCOMPARE(a.item.OnItemCommandUpdate(top, VFilterDBTree::CmdDelete, &update), 1);
        QVERIFY(!update.IsEnabled());

        // A flat table offers no levels; an item bound to nothing is read-only.
        Client flat(newPath(), true);
        // The client's own recordset is replaced by a flat one before Show, so the tree loads from
        // the flat one.
        flat.rs = std::make_unique<Categorie>(&flat.db, false);
        flat.rs->Open();
        flat.rs->Add(0, QStringLiteral("A"), QStringLiteral("Uno"));
        flat.Show();
        QVERIFY(!flat.item.IsDataTree());
        const VFilterNode first = flat.pane.GetNextSiblingItem(flat.item.GetNullNode());
        QCOMPARE(flat.item.AddItem(first, VFilterDBTree::AddLast, 0), 0);
        VMenuResource flatMenu;
        flat.item.OnItemCommandLoadMenu(flatMenu, VFilterDBTree::MenuId);
        flat.item.OnItemCommandMenu(first, flatMenu, point);
        QVERIFY(!flatMenu.FindCommand(VFilterDBTree::CmdAddChild));
        QVERIFY(!flatMenu.FindCommand(VFilterDBTree::CmdMoveOut));
        // No SetFilterData has been called on this item, so it has neither criteria nor a
        // recordset, and it gives 0 as its menu.
        VFilterDBTree unbound;
        QCOMPARE(unbound.IsReadOnly(), 1);
        QCOMPARE(unbound.CommandItem(0), 0u);
    }

    // A re-parenting the database refuses is reported as a failure and the
    // tree stays as it was.
    void failedMoveReportsFailure()
    {
        Client a(newPath(), true);
        const Sample s = Fill(*a.rs);
        a.Show();
        const QStringList before = a.Outline();
        // The nodes are already loaded, so the tree still offers the move, and it is the statement
        // on the missing table name that fails.
        a.db.Execute(QStringLiteral("ALTER TABLE [Categoria] RENAME TO [Altro]"));
        VPromptScript prompt;
        // Murature has Scavi before it, so the move itself would be valid; the 0 here comes from
        // the database.
        QCOMPARE(a.item.MoveItem(a.Node(qint32(s.murature)), VFilterDBTree::MoveUp, 1), 0);
        QCOMPARE(prompt.Texts().size(), 1);
        QCOMPARE(a.Outline(), before);
    }

    // Copy and paste of a subtree between two SQLite files goes through the
    // copy wizard and keeps the structure; what the user unticks stays out.
    void copiesSubtreeBetweenFiles()
    {
        Client a(newPath(), true);
        const Sample s = Fill(*a.rs);
        a.Show();
        Client b(newPath(), true);
        b.rs->Add(0, QStringLiteral("99"), QStringLiteral("Esistente"));
        b.Show();
        // The paste looks for the source database by its identity. The finder hands out the first
        // client's database for its own identity and nothing for others.
        FinderScope finder([&a](const QString &identity) { return a.db.HasIdentity(identity) ? &a.db : nullptr; });
        int wizards = 0;
        VdbCopyWizard::SetRunner([&wizards](VdbCopyWizard &wizard) {
            ++wizards;
            // The items have to be built before GetTop and Next have anything to step through.
            wizard.BuildItems();
            // The user unticks "Scavi".
            for (VdbCopyWizard::Item *i = wizard.GetTop()->children.front().get(); i; i = wizard.Next(i))
                if (wizard.OnTextItem(wizard.GetSource(), i->row).startsWith(QStringLiteral("01.01")))
                    wizard.Tick(i, false);
            return true;
        });

        QCOMPARE(a.item.CopyItem(a.Node(qint32(s.edili)), 1), 1);
        // One copy puts two things on the clipboard: the records in the tree's own format, which a
        // paste reads, and a line of text.
        QVERIFY(VClipboard::IsFormatAvailable(a.item.GetClipFormat()));
        QCOMPARE(VClipboard::GetText(), QStringLiteral("Categorie: 01 - Opere edili"));
        // The top node takes no paste; a record takes the copies before it.
        QCOMPARE(b.item.PasteItem(b.item.GetRootItem(), 0), 0);
        const VFilterNode existing = b.pane.GetNextSiblingItem(b.item.GetNullNode());
        QCOMPARE(b.item.PasteItem(existing, 1), 1);
        QCOMPARE(wizards, 1);
        // Only 01.01 is missing; its sibling and the row below that sibling keep their levels. The
        // copies stand before 99, the record the paste was made on.
        QCOMPARE(b.rs->Outline(), (QStringList{QStringLiteral("01"), QStringLiteral(".01.02"),
                                               QStringLiteral("..01.02.01"), QStringLiteral("99")}));
        // The first line is the no-value node, which has no row in the table.
        QCOMPARE(b.Outline().mid(1), (QStringList{QStringLiteral("01 - Opere edili"), QStringLiteral(".01.02 - Murature"),
                                                  QStringLiteral("..01.02.01 - Mattoni"), QStringLiteral("99 - Esistente")}));
        // The second file holds the rows, its structure in its own ids.
        Client check(b.db.GetFilePath());
        // The outline is read by a newly opened client, so it shows what is in the file and not
        // what the second client has in memory.
        QCOMPARE(check.rs->Outline(), b.rs->Outline());

        // With the wizards off nothing is asked and every row comes along.
        WizardSetState(0);
        // The target is now the first record, the 01 pasted a moment ago, so the second copy goes
        // in before the first.
        QCOMPARE(b.item.PasteItem(b.Node(qint32(b.rs->GetId(b.rs->GetFirst()))), 1), 1);
        // The setting is not tied to one tree, so it is put back for the tests that follow.
        WizardSetState(1);
        QCOMPARE(wizards, 1);
        // Four rows were there: 01, 01.02, 01.02.01 and 99. The four new ones include 01.01, as
        // nobody unticked it, and codes already present are accepted again.
        QCOMPARE(b.rs->Outline().size(), 4 + 4); // the whole subtree of "01"
        // The runner refers to the local counter and must not stay set after this function.
        VdbCopyWizard::SetRunner(nullptr);
    }

    // A record naming a database that is neither open nor a data bank is
    // ignored; the record never carries a password.
    void outsideDatabasesIgnored()
    {
        Client a(newPath(), true);
        const Sample s = Fill(*a.rs);
        // The credentials are added to the name before the record is serialized, so they would
        // show up in it if the name were written out whole.
        a.db.SetName(a.db.GetName() + QStringLiteral(";User ID=admin;Password=segreta"));
        a.Show();
        Client b(newPath(), true);
        b.Show();
        const auto data = dropData([&](VDataSource &source) {
            a.item.SerializeItem(source, qint32(s.edili));
            source.CloseData(a.item.GetClipFormat());
        });
        const QByteArray record = data->data(VClipboard::MimeType(a.item.GetClipFormat()));
        QVERIFY(!record.contains("segreta"));
        // The file name is still there, since a receiving tree needs it to tell which database is
        // meant.
        QVERIFY(record.contains(QFileInfo(a.db.GetFilePath()).fileName().toLatin1()));
        VDataObject object;
        object.Attach(data.get());
        int handled = 0;
        // No finder is set in this test, so the database named in the record cannot be found and
        // no row is taken.
        QCOMPARE(b.item.CopyData(object, b.item.GetRootItem(), 0, handled), 0);
        QCOMPARE(b.rs->GetCount(), 0);
    }

    // A row that cannot be copied undoes the whole copy and says so.
    void failedCopyRollsBack()
    {
        Client a(newPath(), true);
        const Sample s = Fill(*a.rs);
        a.Show();
        Client b(newPath(), true);
        b.rs->Add(0, QStringLiteral("99"), QStringLiteral("Esistente"));
        FailingTree failing;
        // This tree shares the criteria and the recordset of the second client, so its paste
        // writes to the table checked below.
        failing.SetFilterData(&b.criteria, b.rs.get(), 1);
        failing.SetRecordsetColumns(QStringLiteral("Codice"), QStringLiteral("Descrizione"), QString());
        // The format has to be the one the first client's tree copies under, or the paste would
        // find nothing on the clipboard.
        failing.SetClipFormat(QStringLiteral("VarnelCorpTestCategorie"));
        b.pane.Add(8, &failing, QStringLiteral("Categorie"));
        failing.Load();
        FinderScope finder([&a](const QString &identity) { return a.db.HasIdentity(identity) ? &a.db : nullptr; });
        VPromptScript prompt;
        QCOMPARE(a.item.CopyItem(a.Node(qint32(s.edili)), 1), 1);
        // The result is 1 although the copy fails: the command was taken up, and the failure is
        // told by the message alone.
        QCOMPARE(failing.PasteItem(b.pane.GetChildItem(failing.GetRootItem()), 1), 1);
        QCOMPARE(prompt.Texts().size(), 1);
        QVERIFY(prompt.Texts().first().contains(QStringLiteral("riga rifiutata")));
        // The parent 01 was copied before 01.02 was refused, so it has to be gone again.
        QCOMPARE(b.rs->Outline(), QStringList{QStringLiteral("99")});
        Client check(b.db.GetFilePath());
        QCOMPARE(check.rs->Outline(), QStringList{QStringLiteral("99")});
    }

    // Drops inside one tree move the record in place (the source deletes
    // nothing); a drop onto a descendant is refused with its message.
    void dropsMoveInPlace()
    {
        Client a(newPath(), true);
        const Sample s = Fill(*a.rs);
        a.Show();
        // Drags one record by its id onto a target node and returns the effect reported back to
        // the source. A 0 tells the source to delete nothing, so it comes back for a refused drop
        // and for a completed move alike; the outline tells them apart.
        auto drop = [&](qint32 id, VFilterNode target) {
            const auto data = dropData([&](VDataSource &source) {
                a.item.SerializeItem(source, id);
                source.CloseData(a.item.GetClipFormat());
            });
            VDataObject object;
            object.Attach(data.get());
            return a.pane.Drop(target, object, VClipboard::DROPEFFECT_MOVE, VClipboard::DROPEFFECT_MOVE);
        };
        VPromptScript prompt;
        const QStringList before = a.Outline();
        // Mattoni lies two levels below Edili, so the move would put a record inside its own
        // subtree.
        QCOMPARE(drop(qint32(s.edili), a.Node(qint32(s.mattoni))), 0);
        QCOMPARE(prompt.Texts(), QStringList(VArchiviLoadString(15409)));
        QCOMPARE(a.Outline(), before);
        // Onto its own next sibling: nothing moves.
        QCOMPARE(drop(qint32(s.scavi), a.Node(qint32(s.murature))), 0);
        QCOMPARE(a.Outline(), before);
        // Onto the top node: after the last record, at the top level.
        QCOMPARE(drop(qint32(s.murature), a.item.GetRootItem()), 0);
        // Mattoni has moved along with its parent, one level higher than before, and both keep
        // their codes.
        QCOMPARE(a.rs->Outline(), (QStringList{QStringLiteral("01"), QStringLiteral(".01.01"), QStringLiteral("02"),
                                               QStringLiteral(".02.01"), QStringLiteral("01.02"),
                                               QStringLiteral(".01.02.01")}));
        QCOMPARE(a.pane.GetParentItem(a.Node(qint32(s.murature))), a.item.GetRootItem());
    }

    // Deleted records come back by a drop of the recycle bin's stream, with
    // their subtree, before the record they are dropped on.
    void restoresFromRecycleBin()
    {
        Client a(newPath(), true);
        const Sample s = Fill(*a.rs);
        a.Show();
        VPromptScript prompt;
        prompt.Answer(VPrompt::IDOK);
        QCOMPARE(a.item.DeleteItem(a.Node(qint32(s.murature)), 1), 1);
        const QList<VdbRecycledRow> bin = a.rs->GetRecycledRows();
        // Two records were deleted together, but they form a single entry in the bin.
        QCOMPARE(bin.size(), 1);
        const auto data = recycledData(*a.rs, {bin.first().id});
        VDataObject object;
        object.Attach(data.get());
        // A restore counts as a copy, both while dragging and on the drop, unlike a move within
        // the tree, which reports 0.
        QCOMPARE(a.item.OnDragOver(object, a.Node(qint32(s.impianti))), int(VClipboard::DROPEFFECT_COPY));
        QCOMPARE(a.pane.Drop(a.Node(qint32(s.impianti)), object, VClipboard::DROPEFFECT_COPY, VClipboard::DROPEFFECT_COPY),
                 int(VClipboard::DROPEFFECT_COPY));
        // Murature comes back where it was dropped, at the top level before 02, and not under its
        // old parent 01.
        QCOMPARE(a.rs->Outline(), (QStringList{QStringLiteral("01"), QStringLiteral(".01.01"), QStringLiteral("01.02"),
                                               QStringLiteral(".01.02.01"), QStringLiteral("02"), QStringLiteral(".02.01")}));
        // The restored entry is used up and cannot be brought back twice.
        QVERIFY(a.rs->GetRecycledRows().isEmpty());
        QCOMPARE(a.Outline().mid(3, 2), (QStringList{QStringLiteral("01.02 - Murature"), QStringLiteral(".01.02.01 - Mattoni")}));

        // The bin of another database is refused.
        Client other(newPath(), true);
        Fill(*other.rs);
        const auto foreign = recycledData(*other.rs, {1});
        VDataObject foreignObject;
        foreignObject.Attach(foreign.get());
        QCOMPARE(a.pane.Drop(a.Node(qint32(s.impianti)), foreignObject, 1, 1), 0);
        // The last text is taken because the question of the earlier delete is in the list too.
        QCOMPARE(prompt.Texts().last(), VArchiviLoadString(15406));
    }

    // Notifications of the other windows: 6 empties, 7 rereads the rows
    // only, 8 and a plain 0 reload.
    void notifications()
    {
        Client a(newPath(), true);
        const Sample s = Fill(*a.rs);
        VSinkServer server;
        a.Show(&server);
        a.criteria.Set(qint32(s.mattoni));
        server.SinkAdvise(VSinkServer::ItemDeleteAll, 0);
        QCOMPARE(a.pane.GetChildItem(a.item.GetRootItem()), VFilterNode(0));
        // Rereading the rows leaves the pane empty; only a reload builds the nodes again.
        server.SinkAdvise(VSinkServer::ItemRequery, 0);
        QCOMPARE(a.pane.GetChildItem(a.item.GetRootItem()), VFilterNode(0));
        server.SinkAdvise(VSinkServer::ItemReload, 0);
        QCOMPARE(a.Outline().size(), 7);
        // Emptying the pane did not touch the criteria, so the reloaded node is checked again.
        QCOMPARE(a.pane.GetCheck(a.Node(qint32(s.mattoni))), 1);
        // The notice names only Murature, but its child leaves both the pane and the criteria.
        server.SinkAdvise(VSinkServer::ItemRemove, s.murature);
        QVERIFY(a.criteria.IsEmpty());
        QVERIFY(!a.Node(qint32(s.mattoni)));
        server.SinkAdvise(qintptr(0));
        // The notice changed the display and not the table, so a reload brings back the no-value
        // node and all six records.
        QCOMPARE(a.Outline().size(), 7);
    }

    // The chosen records marked in a recordset; ids without a row passed over.
    void selectsRows()
    {
        Client a(newPath(), true);
        const Sample s = Fill(*a.rs);
        // Marked in the recordset but not chosen in the criteria, to show what becomes of marks
        // already there.
        a.rs->SetSelected(a.rs->GetBookmark(s.scavi));
        a.criteria.Set(qint32(s.impianti));
        a.criteria.Set(4242);
        // With 0 the chosen rows are added to the existing marks; with 1, further down, the old
        // marks are cleared first.
        a.criteria.SelectRows(a.rs.get(), 0);
        QCOMPARE(a.rs->IsSelected(a.rs->GetBookmark(s.scavi)), 1);
        QCOMPARE(a.rs->IsSelected(a.rs->GetBookmark(s.impianti)), 1);
        a.criteria.SelectRows(a.rs.get(), 1);
        QCOMPARE(a.rs->IsSelected(a.rs->GetBookmark(s.scavi)), 0);
        QCOMPARE(a.rs->IsSelected(a.rs->GetBookmark(s.impianti)), 1);
    }

    // Radio mode always has a choice; an empty table has none to make.
    void radioChoice()
    {
        Client a(newPath(), true);
        // Set before Show, because the first choice is made while the tree loads.
        a.item.SetRadioButton(true);
        // With false the tree gets no no-value node, so an empty table leaves nothing at all to
        // choose.
        a.Show(nullptr, 1, false);
        QCOMPARE(a.pane.GetChildItem(a.item.GetRootItem()), VFilterNode(0));
        QVERIFY(a.criteria.IsEmpty());
        QCOMPARE(a.item.IsApplied(), 0);
        Client b(newPath(), true);
        Fill(*b.rs);
        b.item.SetRadioButton(true);
        b.Show();
        // The no-value node has id 0 and comes first, so it is chosen before the records.
        QCOMPARE(b.criteria.GetIds(), QList<qint32>{0}); // the no-value node
        QCOMPARE(b.pane.GetRadioButton(b.item.GetNullNode()), 1);
        // A reset in radio mode goes back to the no-value node and does not leave the criteria
        // empty.
        b.item.OnFilterReset();
        QCOMPARE(b.criteria.GetIds(), QList<qint32>{0});
    }
};
VTEST_CLASS(tst_VFilterDBTree)
#include "tst_VFilterDBTree.moc"
