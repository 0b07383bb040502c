/*
 * Builds a tree of archives from up to three databases and offers it as a Qt item model. Filling
 * walks each bank's catalogue and appends items to one flat vector, where an item's position is
 * its identity: parent links, child lists and the internalId of the model indexes all hold such
 * positions. The model functions read only this vector, without going back to a database. A new
 * fill renumbers the items, so it runs inside a model reset.
 */
#include "CAssignDataArchivi.h"
#include <QFileInfo>
#include "AssignDataTesti_p.h"

#include "VArchiviCreate.h"
#include "VArchiviTable.h"

#include "VException.h"
#include "VProgress.h"
#include "VdbDatabase.h"

namespace {

// The article archive types whose pages the dialog offers.
constexpr int kArticleTypes[] = {0, 4, 5, 7};

// Types 1 and 2 are listed too, but as they are not in kArticleTypes they do not by themselves
// make a bank appear.
bool isShownArchive(long type)
{
    return type == 0 || type == 1 || type == 2 || type == 4 || type == 5 || type == 7;
}

} // namespace

CAssignDataArchivi::CAssignDataArchivi(QObject *parent)
    : QAbstractItemModel(parent)
{
}

CAssignDataArchivi::~CAssignDataArchivi() = default;

QString CAssignDataArchivi::BankText(quint8 bancaDati, VdbDatabase *database)
{
    using namespace AssignDataTesti;
    // Only bank 0 uses the database, which may be null; the other names come from the string
    // table.
    switch (bancaDati) {
    case 0: return database ? database->GetUserText() : QString();
    case 1: return Testo(BancaVarnel);
    case 2: return Testo(BancaUtente);
    default: return Testo(BancaNumero).arg(bancaDati);
    }
}

void CAssignDataArchivi::FillArchiviTree(const DatabaseOf &databaseOf)
{
    beginResetModel();
    m_items.clear();
    m_roots.clear();
    for (quint8 bank = 0; bank <= 2; ++bank) {
        VdbDatabase *database = databaseOf ? databaseOf(bank) : nullptr;
        if (!database)
            continue;
        // Sizes to roll back to. If bank 0 left 40 items and one root, and bank 1 fails after
        // adding 12, the vectors shrink from 52 to 40 and from 2 to 1. Cutting the tail is enough
        // because a bank's items link only to each other.
        const size_t before = m_items.size();
        const size_t rootsBefore = m_roots.size();
        try {
            FillBank(bank, database);
        } catch (const std::exception &) {
            // The bank is left out whole.
            m_items.resize(before);
            m_roots.resize(rootsBefore);
        }
    }
    endResetModel();
}

void CAssignDataArchivi::FillBank(quint8 bancaDati, VdbDatabase *database)
{
    VArchiviTable table(database);
    table.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciNo);
    bool articles = false;
    for (int type : kArticleTypes) {
        const VArchiviCreate *kind = VArchiviCreate::Find(type);
        articles = articles || (kind && kind->IsSupported(database));
    }
    // Leaving before the root is added keeps an unsupported bank out of the tree altogether.
    if (!articles)
        return;
    std::unique_ptr<VProgress> progress = VProgress::Create();
    progress->SetTitle(AssignDataTesti::Testo(AssignDataTesti::CaricamentoArchivi));
    progress->SetRange(0, table.GetCount());
    // A file database goes by its file's name; its whole path is the tooltip.
    const QString bankText = BankText(bancaDati, database);
    QString shown = bankText;
    // A bank 0 text such as /jobs/house.db is shown as house.db.
    if (bancaDati == 0 && bankText.startsWith(QLatin1Char('/')))
        shown = QFileInfo(bankText).fileName();
    const int root = Add(-1, shown, kImageBanca, {bancaDati, -1, 0});
    m_items[size_t(root)].tip = bankText;
    // Rows in pre-order, each with the item it goes under; a row left out
    // takes its subtree with it.
    std::vector<std::pair<VArchiviTable::Item_t *, int>> pending;
    std::vector<VArchiviTable::Item_t *> level;
    for (VArchiviTable::Item_t *row = table.GetFirst(); row; row = row->GetNext())
        level.push_back(row);
    // The stack gives back the last entry first, so siblings go on in reverse: A, B, C are pushed
    // as C, B, A and A is taken first. Its children then land above B, which yields pre-order.
    for (auto it = level.rbegin(); it != level.rend(); ++it)
        pending.emplace_back(*it, root);
    while (!pending.empty()) {
        // A copy, not a reference: the entry is destroyed by the pop on the next line.
        const auto [row, parent] = pending.back();
        pending.pop_back();
        progress->StepIt();
        int item = -1;
        try {
            // Makes the table's fields read below those of this row.
            table.MoveItem(row);
            const long type = table.m_Type;
            const TArchInfo info{bancaDati, int(type), table.m_Id};
            if (parent == root && table.m_IdParent != 0) {
                // Below a row the catalogue did not load (a kind this
                // database does not hold): left out with that row.
            } else if (type == VArchiviTable::typeFolder) {
                item = Add(parent, table.m_Name.GetValue(), table.m_Lavoro.GetValue() ? kImageLavoro : kImageCartella, info);
            } else if (isShownArchive(type) && (bancaDati == 0 || table.m_BancaDati.GetValue())) {
                // In banks 1 and 2 an archive is listed only if its m_BancaDati is set; bank 0
                // lists it regardless. Type 4 gets image 7, and the highest, type 7, gets 10,
                // clear of the fixed images from 20 up.
                item = Add(parent, table.m_Name.GetValue(), int(type) + 3, info);
            }
        } catch (const VException &e) {
            e.ReportError();
            continue;
        }
        // Children are pushed only past this point, so a row left out, like one that failed to
        // read, hides its whole subtree.
        if (item < 0)
            continue;
        level.clear();
        for (VArchiviTable::Item_t *child = row->GetFirstChildren(); child; child = child->GetNext())
            level.push_back(child);
        for (auto it = level.rbegin(); it != level.rend(); ++it)
            pending.emplace_back(*it, item);
    }
    table.Close();
}

int CAssignDataArchivi::Add(int parent, const QString &text, int image, const TArchInfo &info)
{
    const int item = int(m_items.size());
    Item entry;
    entry.text = text;
    entry.image = image;
    entry.info = info;
    entry.parent = parent;
    // This reference may point inside an element of m_items, so it must be used up before the
    // push_back into m_items, which can move the elements.
    std::vector<int> &siblings = parent < 0 ? m_roots : m_items[size_t(parent)].children;
    entry.row = int(siblings.size());
    siblings.push_back(item);
    m_items.push_back(std::move(entry));
    return item;
}

bool CAssignDataArchivi::GetInfo(const QModelIndex &index, TArchInfo &info) const
{
    // Cleared even on failure; the cleared value looks like a type 0 archive of bank 0, so callers
    // must test the result.
    info = TArchInfo();
    if (!index.isValid() || index.model() != this)
        return false;
    info = m_items[size_t(index.internalId())].info;
    return true;
}

QModelIndex CAssignDataArchivi::Find(quint8 bancaDati, long idArchivio) const
{
    // The type is not compared, so folders match as well. Id 0 finds the bank's root, which comes
    // before its other items.
    for (size_t i = 0; i < m_items.size(); ++i) {
        const Item &item = m_items[i];
        if (item.info.bancaDati == bancaDati && item.info.idArchivio == idArchivio)
            return createIndex(item.row, 0, quintptr(i));
    }
    return {};
}

QModelIndex CAssignDataArchivi::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0)
        return {};
    const std::vector<int> &children = ChildrenOf(parent.isValid() ? int(parent.internalId()) : -1);
    if (row < 0 || size_t(row) >= children.size())
        return {};
    return createIndex(row, 0, quintptr(children[size_t(row)]));
}

QModelIndex CAssignDataArchivi::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    // The parent's own index needs its row among its siblings, which Add stored in the item, so no
    // search is needed.
    const int parent = m_items[size_t(child.internalId())].parent;
    return parent < 0 ? QModelIndex() : createIndex(m_items[size_t(parent)].row, 0, quintptr(parent));
}

int CAssignDataArchivi::rowCount(const QModelIndex &parent) const
{
    // By Qt's convention only column 0 has children.
    if (parent.column() > 0)
        return 0;
    return int(ChildrenOf(parent.isValid() ? int(parent.internalId()) : -1).size());
}

int CAssignDataArchivi::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant CAssignDataArchivi::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Item &item = m_items[size_t(index.internalId())];
    switch (role) {
    case Qt::DisplayRole: return item.text;
    case Qt::ToolTipRole: return item.tip.isEmpty() ? item.text : item.tip;
    case ImageRole: return item.image;
    case BancaRole: return int(item.info.bancaDati);
    case TipoRole: return item.info.tipo;
    // QVariant has no constructor for long, so the id is widened explicitly.
    case IdRole: return qlonglong(item.info.idArchivio);
    default: return {};
    }
}

Qt::ItemFlags CAssignDataArchivi::flags(const QModelIndex &index) const
{
    // Roots and folders can be selected too, so a selection is not necessarily an archive;
    // GetInfo's type tells them apart.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
