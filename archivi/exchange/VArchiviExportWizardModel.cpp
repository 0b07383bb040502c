/*
 * Exports chosen catalogue rows to files. FillTree mirrors the catalogue as check lines, Click,
 * SelectAll and DeselectAll change the checks, Summary turns them into the id set m_selected and
 * adds linked archives, and ExportItems writes the files. ExportItems does not read the checks but
 * works from m_selected, so Summary has to run after the last change. FillTree borrows the same
 * set as scratch space and leaves it empty.
 */
#include "VArchiviExportWizardModel.h"
#include "VArchiviNames.h"

#include "VArchivi.h"
#include "VArchiviCreate.h"
#include "VArchiviOpen.h"
#include "VArchiviResource.h"
#include "VArchiviTable.h"

#include "VException.h"
#include "VProgress.h"
#include "VPrompt.h"
#include "VText.h"

#include <QDir>
#include <QStandardPaths>

#include <functional>

namespace {

using Item = VArchiviTable::Item_t;

// Closes and deletes an archive object at the end of a scope.
struct Closing {
    // Serves as a unique_ptr deleter, which is not called for null, so no test is needed.
    void operator()(VArchivi *archive) const
    {
        archive->Close();
        delete archive;
    }
};

void step(VProgress *progress)
{
    if (progress)
        progress->StepIt();
}

} // namespace

VArchiviExportWizardModel::VArchiviExportWizardModel(VdbDatabase *database)
    : m_database(database), m_table(std::make_unique<VArchiviTable>(database))
{
    m_strDestination = DefaultDestination();
    m_table->Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciNo);
}

VArchiviExportWizardModel::~VArchiviExportWizardModel() = default;

// Type 250 must be registered and supported by this database; for type 10 registration is enough.
bool VArchiviExportWizardModel::HasDatiPage() const
{
    VArchiviCreate *folders = VArchiviCreate::Find(250);
    return folders && VArchiviCreate::Find(10) && folders->IsSupported(m_database);
}

QString VArchiviExportWizardModel::DefaultDestination()
{
    // There are no drive letters here: the export starts in the documents.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir::toNativeSeparators(documents.isEmpty() ? QDir::homePath() : documents);
}

QString VArchiviExportWizardModel::SafeName(const QString &name)
{
    // An empty name would leave only the extension, and "." or ".." would mean an existing folder;
    // each becomes "_".
    QString clean = VPathRemoveInvalidChars(name).trimmed();
    if (clean.isEmpty() || clean == QLatin1String(".") || clean == QLatin1String(".."))
        clean = QStringLiteral("_");
    return clean;
}

QString VArchiviExportWizardModel::FilePath(const QString &folder, const QString &name, int type)
{
    VArchiviCreate *kind = VArchiviCreate::Find(type);
    // Without a registered kind there is no extension and so no path; ExportLevel passes over such
    // a row without listing it as failed.
    if (!kind)
        return QString();
    return QDir(folder).filePath(SafeName(name) + QLatin1Char('.') + kind->GetExtensionIO());
}

VArchiviCheckNode *VArchiviExportWizardModel::FindNode(long id)
{
    VArchiviCheckNode *found = nullptr;
    m_root.ForEachBelow([&](VArchiviCheckNode *n) {
        if (!found && n->id == id)
            found = n;
    });
    return found;
}

void VArchiviExportWizardModel::FillTree(VProgress *progress)
{
    m_root.children.clear();
    m_selected.clear();
    if (progress)
        progress->SetRange(0, m_table->GetCount());
    // Collects each job with all rows above it; the walk below leaves out the others. Job 7 in
    // folder 3 gives 7 and 3, while an archive beside the job is left out.
    if (m_nKind == kindLavori)
        for (VdbBookmark bm = m_table->VdbRecordset::GetFirst(); !bm.IsNull(); bm = m_table->GetNextInOrder(bm)) {
            Item *item = m_table->Get(bm);
            if (item && item->m_nType == 250 && item->IsLavoro())
                for (Item *up = item; up; up = up->GetParent())
                    m_selected.insert(up->GetId());
        }
    // Depth first in catalogue order, each level ordered when reached.
    std::function<void(Item *, VArchiviCheckNode *)> level = [&](Item *first, VArchiviCheckNode *under) {
        for (Item *item = first; item; item = item->GetNext()) {
            // The try is inside the loop so that a failing row is reported and its siblings are
            // still added.
            try {
                const int type = int(item->m_nType);
                if (m_nKind == kindLavori && !m_selected.contains(item->GetId()))
                    continue;
                // A row whose kind is not registered or not supported is left out together with
                // whatever lies below it.
                if (type != 250) {
                    VArchiviCreate *kind = VArchiviCreate::Find(type);
                    if (!kind || !kind->IsSupported(m_database))
                        continue;
                }
                step(progress);
                auto node = std::make_unique<VArchiviCheckNode>();
                node->id = item->GetId();
                node->name = item->m_strName;
                node->type = type;
                node->lavoro = item->IsLavoro();
                node->image = VArchiviRowImage(type, node->lavoro);
                VArchiviCheckNode *added = under->Add(std::move(node));
                // Jobs have no children in the jobs kind.
                if (m_nKind == kindLavori && added->lavoro)
                    continue;
                m_table->Order(item);
                level(item->GetFirstChildren(), added);
            } catch (const VException &e) {
                e.ReportError();
            }
        }
    };
    m_table->Order(nullptr);
    level(m_table->GetFirst(), &m_root);
    m_selected.clear();
    SelectAll();
}

void VArchiviExportWizardModel::SetChildrenCheck(VArchiviCheckNode *node, bool checked)
{
    for (auto &child : node->children) {
        child->checked = checked;
        // A job exported whole leaves its archives unchecked; where jobs act
        // as folders their archives follow the job.
        if (child->HasChildren())
            SetChildrenCheck(child.get(), checked && !(m_nKind == kindLavori && child->lavoro));
    }
}

void VArchiviExportWizardModel::SelectAll()
{
    for (auto &root : m_root.children) {
        if (!root->HasChildren())
            continue;
        SetChildrenCheck(root.get(), !(m_nKind == kindLavori && root->lavoro));
        root->checked = true;
    }
}

void VArchiviExportWizardModel::DeselectAll()
{
    for (auto &root : m_root.children) {
        root->checked = false;
        SetChildrenCheck(root.get(), false);
    }
}

void VArchiviExportWizardModel::Click(VArchiviCheckNode *node, bool checked)
{
    if (!node)
        return;
    node->checked = checked;
    // SelectCheckedItems takes a checked job whole and does not look below it, so a check left on
    // a job above would hide this line.
    if (m_nKind == kindLavori && checked)
        for (VArchiviCheckNode *up = node->parent; up && up != &m_root; up = up->parent)
            up->checked = false;
    if (node->IsFolderRow()) {
        if (m_nKind == kindLavori && checked)
            SetChildrenCheck(node, !node->lavoro);
        else
            SetChildrenCheck(node, checked);
    }
}

// A plain folder with children adds no id of its own, only those checked below it: two checked
// archives out of three give two ids. A checked folder without children is added itself.
void VArchiviExportWizardModel::SelectCheckedItems()
{
    m_selected.clear();
    std::function<void(VArchiviCheckNode *)> visit = [&](VArchiviCheckNode *parent) {
        for (auto &child : parent->children) {
            VArchiviCheckNode *n = child.get();
            bool visitChildren = true;
            if (n->checked) {
                if (!n->HasChildren())
                    m_selected.insert(n->id);
                else if (n->lavoro && m_nKind == kindLavori) {
                    // The job goes whole; in the archives kind it is a folder.
                    m_selected.insert(n->id);
                    visitChildren = false;
                }
            }
            if (visitChildren)
                visit(n);
        }
    };
    visit(&m_root);
}

void VArchiviExportWizardModel::AddLinkedArchives(long id)
{
    Item *item = m_table->Get(id);
    VArchiviCreate *kind = item ? VArchiviCreate::Find(int(item->m_nType)) : nullptr;
    if (!kind)
        return;
    QList<long> linked;
    kind->Link(m_database, id, linked);
    for (long other : std::as_const(linked)) {
        if (!m_table->Get(other) || m_selected.contains(other))
            continue;
        // Added before its own links are followed, which ends circular links: if 4 links to 9 and
        // 9 to 4, each is found in the set when met again.
        m_selected.insert(other);
        AddLinkedArchives(other);
    }
}

QList<VArchiviExportWizardModel::Line> VArchiviExportWizardModel::Summary()
{
    SelectCheckedItems();
    if (m_bIncludeLinked) {
        // The starting rows are gathered before links are followed, so that linked ids do not
        // change which rows qualify. In the jobs kind, rows under a selected job count too: with
        // job 5 selected and archive 8 inside it, the links of 8 are followed though 8 is not in
        // the set.
        QList<long> roots;
        for (VdbBookmark bm = m_table->VdbRecordset::GetFirst(); !bm.IsNull(); bm = m_table->GetNextInOrder(bm)) {
            Item *item = m_table->Get(bm);
            if (!item)
                continue;
            bool take = m_selected.contains(item->GetId());
            if (!take && m_nKind == kindLavori)
                for (Item *up = item->GetParent(); up && !take; up = up->GetParent())
                    take = m_selected.contains(up->GetId());
            if (take)
                roots.append(item->GetId());
        }
        for (long id : std::as_const(roots))
            AddLinkedArchives(id);
    }
    QList<Line> lines;
    for (VdbBookmark bm = m_table->VdbRecordset::GetFirst(); !bm.IsNull(); bm = m_table->GetNextInOrder(bm)) {
        Item *item = m_table->Get(bm);
        if (item && m_selected.contains(item->GetId()))
            lines.append({m_table->GetPath(item, 1, 0), VArchiviRowImage(int(item->m_nType), item->IsLavoro()),
                          VArchiviShownPath(m_table->GetPath(item, 0, 0))});
    }
    return lines;
}

// Searches the table and not the check tree, so it also finds archives that Summary added through
// links. The row itself does not count.
bool VArchiviExportWizardModel::AnySelectedBelow(long id) const
{
    Item *item = m_table->Get(id);
    for (Item *child = item ? item->GetFirstChildren() : nullptr; child; child = child->GetNext())
        if (m_selected.contains(child->GetId()) || AnySelectedBelow(child->GetId()))
            return true;
    return false;
}

void VArchiviExportWizardModel::ExportLevel(long firstId, const QString &folder, VProgress *progress, int &written)
{
    for (Item *item = m_table->Get(firstId); item; item = item->GetNext()) {
        step(progress);
        const long id = item->GetId();
        const bool selected = m_selected.contains(id);
        if (!selected && !AnySelectedBelow(id))
            continue;
        const int type = int(item->m_nType);
        // These rows are treated as folders: unselected ones lead to something chosen below, and
        // the archives kind also opens up selected types above 16. Without m_bKeepTree, sub stays
        // equal to folder, so archive "b" in folder "A" lands directly in the destination.
        if (!selected || (type > 16 && m_nKind == kindArchivi)) {
            QString sub = folder;
            if (m_bKeepTree) {
                sub = QDir(folder).filePath(SafeName(item->m_strName));
                // A folder that cannot be created ends the whole export with an exception, whereas
                // a failed archive is only noted in m_failed.
                if (!VPathCreate(sub))
                    V_THROW(VException, QStringLiteral("%1: %2").arg(VArchiviLoadString(17320), QDir::toNativeSeparators(sub)));
            }
            Item *child = item->GetFirstChildren();
            if (child)
                ExportLevel(child->GetId(), sub, progress, written);
            continue;
        }
        const QString path = FilePath(folder, item->m_strName, type);
        if (path.isEmpty())
            continue;
        // One archive that cannot be written does not stop the others.
        try {
            // The archive is closed and deleted before the handler below runs. A null archive, a
            // false result and a VException all lead to the entry in m_failed.
            std::unique_ptr<VArchivi, Closing> archive(VArchiviOpen(m_database, id, 1));
            if (archive && archive->Export(path, nullptr, 0, nullptr)) {
                ++written;
                continue;
            }
        } catch (const VException &) {
        }
        m_failed.append(QDir::toNativeSeparators(path));
    }
}

// Returns the number of files written at all depths; m_failed is cleared first, so it lists only
// the failures of this run.
int VArchiviExportWizardModel::ExportItems(VProgress *progress)
{
    if (progress) {
        progress->SetRange(0, m_table->GetCount());
        progress->SetPos(0);
    }
    int written = 0;
    m_failed.clear();
    if (!VPathCreate(m_strDestination))
        V_THROW(VException, QStringLiteral("%1: %2").arg(VArchiviLoadString(17320), m_strDestination));
    if (Item *first = m_table->GetFirst())
        ExportLevel(first->GetId(), m_strDestination, progress, written);
    return written;
}
