#pragma once
#include "lumolink_export.h"
#include "VTree.h"

#include "SicurezzaTreeItem.h"

#include <QHash>
#include <QString>

class CQrzElemInfo;
class SicurezzaTree;
class VSicurezzaFasiTable;

// One grouping level of the safety generation: it places an element under
// a node (finding or making the child for the element's key) and writes
// the group phases of the children of a node. Children of a node are kept
// in ascending key order; every level compares its own kind of key.
class LUMOLINK_EXPORT SicurezzaTreeGroup {
public:
    using Node = VTree<SicurezzaTreeItem>::Node;

    explicit SicurezzaTreeGroup(QHash<long, quint8> *touched) : m_pTouched(touched) {}
    virtual ~SicurezzaTreeGroup();

    // The child of `node` for the element; the base returns the node.
    virtual Node *FindOrCreate(SicurezzaTree &tree, const CQrzElemInfo &elem, const CQrzElemInfo &type, Node *node);
    // Writes the group phases of every child of `parent`.
    virtual void WritePhases(SicurezzaTree &tree, VSicurezzaFasiTable &table, Node *parent);

    // The child phase of `parent` (top level for 0) carrying the reference,
    // without regard to case; 0 when none.
    static long FindPhaseByRef(SicurezzaTree &tree, VSicurezzaFasiTable &table, long parent, const QString &ref);

protected:
    // The text of a child's key, the reference format and the phase text.
    virtual QString KeyText(const SicurezzaTreeItem &item) const;
    virtual QString Formato() const;
    virtual QString PhaseText(const SicurezzaTreeItem &item) const;

    Node *FindOrCreateIndex(SicurezzaTree &tree, Node *node, int key);
    Node *FindOrCreateText(SicurezzaTree &tree, Node *node, const QString &key);

    QHash<long, quint8> *m_pTouched;
};
