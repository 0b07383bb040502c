#pragma once
#include "lumolink_export.h"
#include "CAssignDataContent.h"
#include "CTreeElemsNodeInfo.h"
#include "VLargePages.h"

#include <QHash>
#include <QList>
#include <QString>

#include <vector>

class CTreeElemsGroupInfo;

// The elements of the model grouped in a tree: each strategy of the list
// adds one level (phase, level, category, family, type, element). Nodes are
// numbered: 0 is the root, -1 stands for none. The tree reads the element
// array and the type map of the dialog and owns neither them nor the
// strategies.
//
// Built by AddElem for each element shown; Finish then numbers the
// children of every node, so that a node's children can be reached by
// position as item views ask.
class LUMOLINK_EXPORT CTreeElemsTree {
public:
    using Node = int;
    static constexpr Node kNone = -1;
    static constexpr Node kRoot = 0;

    CTreeElemsTree(const QList<CQrzElemInfo> *elementi, const CAssignDataContent::TypeMap *tipi);
    ~CTreeElemsTree();
    CTreeElemsTree(const CTreeElemsTree &) = delete;
    CTreeElemsTree &operator=(const CTreeElemsTree &) = delete;

    void SetArrays(const QList<CQrzElemInfo> *elementi, const CAssignDataContent::TypeMap *tipi);
    const QList<CQrzElemInfo> *GetElementi() const { return m_pElementi; }
    const CAssignDataContent::TypeMap *GetTipi() const { return m_pTipi; }
    // The strategies in grouping order (not owned).
    QList<CTreeElemsGroupInfo *> &GetStrategies() { return m_strategies; }

    // Back to a lone root.
    void RemoveAll();
    // Room for this many nodes, so that a tree of 10^5 elements is not
    // moved from block to block as it grows (room not used is never touched).
    void Reserve(int nodes) { m_nodes.reserve(size_t(nodes)); }
    // Places element `elemIndex` (see the strategies); returns the number
    // of strategies.
    int AddElem(int elemIndex);
    // Numbers the children of every node; call after the last AddElem.
    void Finish();
    // Trades everything with another tree: one built elsewhere takes this
    // one's place.
    void Swap(CTreeElemsTree &other) noexcept;

    // Caption and assignment marks of a node; all empty for the root or
    // none. The caption of a group node is its bare name, without the count.
    void GetNodeInfo(Node node, int &kind, QString &caption, int &hasArt, int &hasCap, int &hasSic,
                     int &hasMan) const;
    // An element's caption, its id first: "ID: 7 - name", or "ID: 7"
    // without a name.
    static QString ElemCaption(const CQrzElemInfo &elem);
    // What an item view shows: the caption, and for a group node its
    // element count as "%s (%d)".
    QString GetNodeText(Node node) const;
    // The node's kind, 0 for the root or none.
    int GetKind(Node node) const;
    // The element record of the node, null when its index is out of range.
    const CQrzElemInfo *GetElem(Node node) const;
    // The type record of an element, null when none.
    const CQrzElemInfo *GetTipo(const CQrzElemInfo &elem) const;

    // Structure.
    int GetNodeCount() const { return int(m_nodes.size()); }
    const CTreeElemsNodeInfo &GetInfo(Node node) const { return m_nodes[size_t(node)].info; }
    CTreeElemsNodeInfo &GetInfo(Node node) { return m_nodes[size_t(node)].info; }
    Node GetParent(Node node) const { return m_nodes[size_t(node)].parent; }
    Node GetFirstChild(Node node) const { return m_nodes[size_t(node)].first; }
    Node GetLastChild(Node node) const { return m_nodes[size_t(node)].last; }
    Node GetNextSibling(Node node) const { return m_nodes[size_t(node)].next; }
    Node GetPrevSibling(Node node) const { return m_nodes[size_t(node)].prev; }
    bool IsValid(Node node) const { return node >= 0 && node < GetNodeCount(); }
    // A new node after `after` among the children of parent, or as the
    // first child when after is kNone.
    Node InsertAfter(Node parent, Node after, const CTreeElemsNodeInfo &info);

    // By position, once Finish has run.
    int GetChildCount(Node node) const;
    Node GetChild(Node node, int row) const;
    int GetRow(Node node) const { return m_nodes[size_t(node)].row; }

    // The grouping key kept with a group node (what its strategy compared),
    // and the node under parent of that kind and key, kNone when none.
    const QString &GetKey(Node node) const { return m_nodes[size_t(node)].key; }
    Node FindChild(Node parent, int kind, const QString &key);
    void SetKey(Node node, int kind, const QString &key);

private:
    struct Item {
        CTreeElemsNodeInfo info;
        Node parent = kNone;
        Node first = kNone;
        Node last = kNone;
        Node next = kNone;
        Node prev = kNone;
        int row = 0;
        int childStart = 0; // into m_children, after Finish
        int childCount = 0;
        QString key;
    };
    struct ChildKey {
        Node parent;
        int kind;
        QString key;
        bool operator==(const ChildKey &o) const { return parent == o.parent && kind == o.kind && key == o.key; }
    };
    friend size_t qHash(const ChildKey &k, size_t seed) noexcept { return qHashMulti(seed, k.parent, k.kind, k.key); }
    // The child last found or keyed, per kind: neighbouring elements mostly
    // fall in the same groups, met again without hashing the key.
    static constexpr int kRememberedKinds = 8;
    struct Found {
        Node parent = kNone;
        Node node = kNone;
        QString key;
    };
    void Remember(Node parent, int kind, const QString &key, Node node);
    void Forget();

    const QList<CQrzElemInfo> *m_pElementi;
    const CAssignDataContent::TypeMap *m_pTipi;
    QList<CTreeElemsGroupInfo *> m_strategies;
    // Filled in bulk, one item per element and group (megabytes at 10^5
    // elements): on large pages, a fresh block costs a few page faults
    // instead of one per 4 KB.
    std::vector<Item, VLargePages::Allocator<Item>> m_nodes;
    std::vector<Node, VLargePages::Allocator<Node>> m_children;
    QHash<ChildKey, Node> m_byKey;
    Found m_found[kRememberedKinds];
};
