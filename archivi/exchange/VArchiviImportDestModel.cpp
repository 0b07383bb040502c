/*
 * Builds a two-level-and-deeper tree of catalogue folders and turns a chosen line of it into a
 * database, a folder id and a text. The depth of a line carries its meaning: the root has no
 * parent, the lines right below it are the banks, and whatever lies deeper is a folder. The static
 * readers work from that shape alone. The tree is a snapshot, because each operation opens its own
 * catalogue table and closes it again, so creating and renaming a folder must change both the
 * table and the line.
 */
#include "VArchiviImportDestModel.h"

#include "VArchiviBancheDati.h"
#include "VArchiviNames.h"
#include "VArchiviOpen.h"
#include "VArchiviResource.h"
#include "VArchiviTable.h"

#include "VdbDatabase.h"
#include "VException.h"

#include <functional>

namespace {

using Item = VArchiviTable::Item_t;

void addFolders(Item *first, VArchiviCheckNode *under, int bank)
{
    for (Item *item = first; item; item = item->GetNext()) {
        // Rows of other types are passed over together with what hangs below them; only folders
        // are descended into.
        if (item->m_nType != VArchiviTable::typeFolder)
            continue;
        auto node = std::make_unique<VArchiviCheckNode>();
        node->id = item->GetId();
        node->name = item->m_strName;
        node->type = 250;
        node->lavoro = item->IsLavoro();
        node->image = VArchiviRowImage(250, node->lavoro);
        node->bank = bank;
        // The line is attached first, and the pointer that Add returns is the parent for the next
        // level down.
        addFolders(item->GetFirstChildren(), under->Add(std::move(node)), bank);
    }
}

// Climbs until the grandparent is missing, which is the line right below the root. The root itself
// and null come back unchanged.
const VArchiviCheckNode *bankNode(const VArchiviCheckNode *node)
{
    while (node && node->parent && node->parent->parent)
        node = node->parent;
    return node;
}

} // namespace

VArchiviImportDestModel::VArchiviImportDestModel(VdbDatabase *bank0)
    : m_pDatabase(bank0)
{
}

VdbDatabase *VArchiviImportDestModel::GetBankDatabase(int bank) const
{
    if (bank == 0)
        return m_pDatabase;
    if (bank == 1)
        return VArchiviGetBancaDatiDatabase(1);
    return nullptr;
}

void VArchiviImportDestModel::Fill()
{
    // Lines obtained from an earlier fill must not be used after this.
    m_root.children.clear();
    for (int bank = 0; bank < 2; ++bank) {
        VdbDatabase *db = GetBankDatabase(bank);
        if (!db || !db->IsOpen())
            continue;
        try {
            VArchiviTable table(db);
            table.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciAll);
            auto node = std::make_unique<VArchiviCheckNode>();
            // An id of -1 marks a bank: NewFolder takes it as the top of the catalogue and
            // RenameFolder refuses it.
            node->id = -1;
            node->bank = bank;
            node->image = imageDatabase;
            node->name = bank == 0 ? db->GetShowName() : VArchiviBancaDatiName(1);
            node->path = db->GetUserText(); // the whole text, in the tip
            VArchiviCheckNode *added = m_root.Add(std::move(node));
            try {
                table.Order(nullptr);
                addFolders(table.GetFirst(), added, bank);
            } catch (const VException &) {
                // The bank shows what was read.
            }
        } catch (const VException &) {
        }
    }
}

long VArchiviImportDestModel::GetDestFolderId(const VArchiviCheckNode *selected)
{
    return selected && selected->parent && selected->parent->parent ? selected->id : -1;
}

QString VArchiviImportDestModel::GetDestPath(const VArchiviCheckNode *selected)
{
    if (!selected || !selected->parent)
        return QString();
    // A bank itself: the archives go to the top of its catalogue, in no
    // folder; the text says so rather than naming the database alone.
    if (!selected->parent->parent)
        return VArchiviLoadString(17359).arg(selected->name);
    // With folder C in folder B of bank A, the text grows from "C" to "B\C" to "A\B\C". The loop
    // ends at the root, whose name is left out.
    QString path = selected->name;
    for (const VArchiviCheckNode *n = selected->parent; n && n->parent; n = n->parent)
        path = n->name + QLatin1Char('\\') + path;
    return VArchiviShownPath(path);
}

int VArchiviImportDestModel::GetBank(const VArchiviCheckNode *selected)
{
    const VArchiviCheckNode *top = bankNode(selected);
    return top ? top->bank : 0;
}

VArchiviCheckNode *VArchiviImportDestModel::NewFolder(VArchiviCheckNode *selected)
{
    if (!selected || !selected->parent)
        return nullptr;
    const int bank = GetBank(selected);
    VdbDatabase *db = GetBankDatabase(bank);
    if (!db)
        return nullptr;
    try {
        VArchiviTable table(db);
        table.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciAll);
        // Parent 0 stands for the top of the catalogue, so a bank's -1 must not be passed on.
        const long parent = selected->id > 0 ? selected->id : 0;
        const long id = VArchiviCreateFolder(&table, parent);
        if (!id)
            return nullptr;
        auto node = std::make_unique<VArchiviCheckNode>();
        node->id = id;
        node->name = table.Get(id) ? table.Get(id)->m_strName : QStringLiteral("Nuovo Lavoro");
        node->type = 250;
        node->image = imageFolder;
        node->bank = bank;
        return selected->Add(std::move(node));
    } catch (const VException &e) {
        e.ReportError();
        return nullptr;
    }
}

int VArchiviImportDestModel::RenameFolder(VArchiviCheckNode *node, const QString &name)
{
    if (!node || node->id <= 0)
        return renameInvalid;
    // A separator would make one name look like two levels in a path. Blanks count only for the
    // emptiness test; the name is stored as typed.
    if (name.trimmed().isEmpty() || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('/')) || name == QLatin1String(".")
        || name == QLatin1String(".."))
        return renameInvalid;
    VdbDatabase *db = GetBankDatabase(GetBank(node));
    VArchiviTable table(db);
    table.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciAll);
    Item *parent = node->parent && node->parent->id > 0 ? table.Get(node->parent->id) : nullptr;
    // The folder's own row may match, so that confirming an unchanged name is not refused as a
    // duplicate.
    if (Item *same = table.Find(name, parent, VArchiviTable::typeFolder); same && same->GetId() != node->id)
        return renameDuplicate;
    Item *item = table.Get(node->id);
    if (!item)
        return renameInvalid;
    table.MoveItem(item);
    table.Edit();
    table.m_Name = name;
    table.Update();
    // A VException from the table goes to the caller, so the line takes the new name only once
    // Update has returned.
    node->name = name;
    return renameDone;
}
