/*
 * Reads the catalogue of a second database into a tree of check nodes and turns the user's marks
 * into catalogue paths and kinds. OpenSource has to succeed first, then Fill builds the tree,
 * Click and SelectAll set marks on it, and CollectChecked reads them. The nodes keep only the id
 * of their row, so CollectChecked looks the rows up again in the source, which must still be open.
 * OpenSource doesn't touch the tree, so Fill has to follow each change of source.
 */
#include "VArchiviImportSelBancheModel.h"

#include "VArchiviCreate.h"
#include "VArchiviResource.h"
#include "VArchiviTable.h"

#include "VdbDatabase.h"
#include "VException.h"
#include "VPrompt.h"

#include <QFileInfo>
#include <QQueue>

#include <functional>

namespace {
using Item = VArchiviTable::Item_t;
} // namespace

// Defined here and not in the header, where VdbDatabase is only declared: the unique_ptr needs the
// full type to destroy it.
VArchiviImportSelBancheModel::VArchiviImportSelBancheModel() = default;

VArchiviImportSelBancheModel::~VArchiviImportSelBancheModel()
{
    if (m_source)
        m_source->Close();
}

bool VArchiviImportSelBancheModel::IsReadableDatabaseFile(const QString &path)
{
    // Read through the engine, never opened and closed by hand: the file may
    // be one this process has open (a bank, the job), and closing any
    // descriptor of a file drops every lock the process holds on it, so that
    // another program takes this one's connection for gone.
    if (!QFileInfo(path).isFile())
        return false;
    try {
        VdbDatabase probe;
        probe.Open(path, VdbDatabase::flagReadOnly | VdbDatabase::flagNoCheck);
        // SQLite reads nothing from a file until the first statement, so a file that is no
        // database shows itself only here.
        probe.Query(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
        return true;
    } catch (const VException &) {
        return false;
    }
}

int VArchiviImportSelBancheModel::OpenSource(const QString &path)
{
    if (path.isEmpty())
        return 0;
    // The same file chosen again keeps its connection.
    if (m_source && m_source->IsOpen() && m_path == path)
        return 1;
    if (m_source)
        m_source->Close();
    // Set again only once Open has succeeded, so a failed attempt leaves no path behind.
    m_path.clear();
    if (!IsReadableDatabaseFile(path)) {
        VPrompt::Current().MessageBox(VArchiviLoadString(17349), VPrompt::MB_ICONEXCLAMATION);
        return 0;
    }
    try {
        if (!m_source)
            m_source = std::make_unique<VdbDatabase>();
        m_source->Open(path);
        m_path = path;
        return 1;
    } catch (const VException &e) {
        e.ReportError();
        return 0;
    }
}

void VArchiviImportSelBancheModel::Fill()
{
    // Emptied before the test, so a closed source gives an empty tree.
    m_root.children.clear();
    if (!m_source || !m_source->IsOpen())
        return;
    try {
        VArchiviTable table(m_source.get());
        table.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciNo);
        auto top = std::make_unique<VArchiviCheckNode>();
        top->name = m_source->GetShowName();
        top->path = m_source->GetUserText(); // the whole text, in the tip
        top->image = imageDatabase;
        VArchiviCheckNode *root = m_root.Add(std::move(top));
        // Whether the row or anything below it was shown.
        std::function<bool(Item *, VArchiviCheckNode *)> add = [&](Item *item, VArchiviCheckNode *under) -> bool {
            const int type = int(item->m_nType);
            VArchiviCreate *kind = VArchiviCreate::Find(type);
            // Returning here drops the row with everything below it. Rows of type 250 are exempt
            // from the test.
            if (type != 250 && (!kind || !kind->IsSupported(m_source.get())))
                return false;
            const bool shown = m_bAllArchives || item->IsBancaDati();
            VArchiviCheckNode *here = under;
            // A row of type 250 gets its node before it is known whether anything below it is
            // shown. Another row that isn't shown gets none, and its children hang from the
            // nearest shown node above.
            if (type == 250 || shown) {
                auto node = std::make_unique<VArchiviCheckNode>();
                node->id = item->GetId();
                node->name = item->m_strName;
                node->type = type;
                node->lavoro = item->IsLavoro();
                node->image = VArchiviRowImage(type, node->lavoro);
                here = under->Add(std::move(node));
            }
            bool any = shown && type != 250;
            table.Order(item);
            // The call stands before "|| any" on purpose: the other way round, the first shown
            // child would stop the rest from being added.
            for (Item *child = item->GetFirstChildren(); child; child = child->GetNext())
                any = add(child, here) || any;
            // The last child of "under" is still this node, since the recursion added only below
            // it. A 250 row holding just an empty 250 row goes too: the inner one is removed and
            // answers false, then the outer one.
            if (type == 250 && !any && here != under)
                under->children.pop_back();
            return any;
        };
        table.Order(nullptr);
        for (Item *item = table.GetFirst(); item; item = item->GetNext())
            add(item, root);
    } catch (const VException &) {
        // The tree stays as far as it got.
    }
}

void VArchiviImportSelBancheModel::Click(VArchiviCheckNode *node, bool checked)
{
    if (!node)
        return;
    node->checked = checked;
    node->ForEachBelow([checked](VArchiviCheckNode *n) { n->checked = checked; });
}

void VArchiviImportSelBancheModel::SelectAll(bool checked)
{
    for (auto &root : m_root.children) {
        // A database with nothing to import stays unchecked; clearing works for it all the same.
        if (checked && !root->HasChildren())
            continue;
        Click(root.get(), checked);
    }
}

// Appends to the caller's lists without emptying them, so the count returned includes what they
// held before. Also fills m_pathToId, which leads from a path back to its row.
int VArchiviImportSelBancheModel::CollectChecked(QStringList &paths, QList<int> &types)
{
    m_pathToId.clear();
    if (!m_source || m_root.children.empty())
        return 0;
    VArchiviTable table(m_source.get());
    table.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciNo);
    QQueue<VArchiviCheckNode *> queue;
    // Starts below the database's own line, which is no catalogue row.
    for (auto &c : m_root.children.front()->children)
        queue.enqueue(c.get());
    while (!queue.isEmpty()) {
        VArchiviCheckNode *n = queue.dequeue();
        Item *item = n->checked ? table.Get(n->id) : nullptr;
        // A taken row ends the descent, so what lies below it isn't listed apart. An unchecked
        // row, or one no longer found, is passed through and its children are looked at.
        if (item && (m_bAllArchives || item->IsBancaDati() || item->m_nType == 250)) {
            const QString path = table.GetPath(item, 0, 0);
            m_pathToId.insert(path, n->id);
            paths.append(path);
            types.append(int(item->m_nType));
            continue;
        }
        for (auto &c : n->children)
            queue.enqueue(c.get());
    }
    return int(paths.size());
}
