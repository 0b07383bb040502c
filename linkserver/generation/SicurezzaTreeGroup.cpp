/*
 * Builds the grouping tree in memory and then writes it, one parent at a time, as rows of the
 * phases table. While elements are placed, a child is searched by key and inserted where the order
 * needs it. On writing, each child is matched to an existing row by a reference made from its key,
 * and that row is updated or a new one added. The row's id goes into the node, so a parent must be
 * written before its children.
 */
#include "SicurezzaTreeGroup.h"
#include "Genera_p.h"
#include "SicurezzaTree.h"

#include "VSicurezzaFasiTable.h"

#include "VException.h"

SicurezzaTreeGroup::~SicurezzaTreeGroup() = default;

SicurezzaTreeGroup::Node *SicurezzaTreeGroup::FindOrCreate(SicurezzaTree &, const CQrzElemInfo &, const CQrzElemInfo &, Node *node)
{
    return node;
}

QString SicurezzaTreeGroup::KeyText(const SicurezzaTreeItem &item) const
{
    return item.textKey;
}

QString SicurezzaTreeGroup::Formato() const
{
    return {};
}

// For text levels key and shown text are the same, so a renamed family or type gets a new group;
// the index levels override both.
QString SicurezzaTreeGroup::PhaseText(const SicurezzaTreeItem &item) const
{
    return item.textKey;
}

SicurezzaTreeGroup::Node *SicurezzaTreeGroup::FindOrCreateIndex(SicurezzaTree &tree, Node *node, int key)
{
    // The scan stops at the first key that is not smaller, which is either the match or the place
    // to insert: among -1, 0, 3 a key of 2 stops at index 2, ahead of 3.
    qsizetype i = 0;
    while (i < node->GetChildCount() && node->GetChild(i)->Value.indexKey < key)
        ++i;
    if (i < node->GetChildCount() && node->GetChild(i)->Value.indexKey == key)
        return node->GetChild(i);
    SicurezzaTreeItem item;
    item.indexKey = key;
    item.group = this;
    return tree.Inserisci(node, i, std::move(item));
}

SicurezzaTreeGroup::Node *SicurezzaTreeGroup::FindOrCreateText(SicurezzaTree &tree, Node *node, const QString &key)
{
    // Order and match both ignore case, as they must to agree: "Walls" and "WALLS" share one node,
    // which keeps the spelling that came first.
    qsizetype i = 0;
    while (i < node->GetChildCount() && node->GetChild(i)->Value.textKey.compare(key, Qt::CaseInsensitive) < 0)
        ++i;
    if (i < node->GetChildCount() && node->GetChild(i)->Value.textKey.compare(key, Qt::CaseInsensitive) == 0)
        return node->GetChild(i);
    SicurezzaTreeItem item;
    item.textKey = key;
    item.group = this;
    return tree.Inserisci(node, i, std::move(item));
}

long SicurezzaTreeGroup::FindPhaseByRef(SicurezzaTree &tree, VSicurezzaFasiTable &table, long parent, const QString &ref)
{
    auto *child = parent ? (table.Get(parent) ? table.Get(parent)->GetFirstChildren() : nullptr) : table.GetFirst();
    // A phase whose reference cannot be read is reported and passed over, so the search goes on
    // with its siblings.
    for (; child; child = child->GetNext()) {
        try {
            if (tree.GetRiferimento(child->GetId()).compare(ref, Qt::CaseInsensitive) == 0)
                return child->GetId();
        } catch (const VException &e) {
            Genera::Segnala(table.GetDatabase(), e);
        }
    }
    return 0;
}

void SicurezzaTreeGroup::WritePhases(SicurezzaTree &tree, VSicurezzaFasiTable &table, Node *parent)
{
    const long parentPhase = parent->Value.fase;
    // The sibling written last; a new phase is added after it, so it follows its neighbour in key
    // order.
    long previous = 0;
    for (qsizetype i = 0; i < parent->GetChildCount(); ++i) {
        SicurezzaTreeItem &child = parent->GetChild(i)->Value;
        const QString ref = Formato().arg(KeyText(child));
        const QString text = PhaseText(child);
        long id = FindPhaseByRef(tree, table, parentPhase, ref);
        if (id) {
            // A found group phase keeps its place and its type.
            table.Move(id);
            table.Edit();
            table.m_Text.SetValue(text.toUtf8());
            table.m_ViewText.SetValue(text);
            table.Update();
            ++tree.Conta().gruppiAggiornati;
        } else {
            if (previous) {
                table.AddNewAfter(previous);
            } else {
                // With no sibling written yet, the parent's first existing phase is the anchor; a
                // parent without phases gets a plain append.
                auto *first = parentPhase ? (table.Get(parentPhase) ? table.Get(parentPhase)->GetFirstChildren() : nullptr) : table.GetFirst();
                if (first)
                    table.AddNewAt(first->GetId());
                else
                    table.AddNewLast(parentPhase);
            }
            table.m_Type.SetValue(VSicurezzaFasiTable::kTypeGruppo);
            table.m_Text.SetValue(text.toUtf8());
            table.m_ViewText.SetValue(text);
            id = table.Update();
            ++tree.Conta().gruppiCreati;
        }
        // The next level reads this id as its parent phase; left at 0, the node's children would
        // be taken for top level ones.
        child.fase = id;
        previous = id;
        tree.AggiornaZone(id, child.zone);
        tree.AddRvtRif(&tree.GetTouched(), table.GetDatabase(), table.GetArchiveDefault(), id, ref);
    }
}
