#pragma once
#include "lumolink_export.h"
#include <QString>

class CQrzElemInfo;
class CTreeElemsTree;

// A grouping strategy of the element tree: one level of it, of kind 1
// (phase) to 6 (element). The sorted levels keep their nodes in the order
// of their keys: placing an element walks the children of the parent,
// stops at the first child of a deeper kind (nodes of deeper levels come
// after, where elements skipped a level) or at the first of its own kind
// whose key sorts after the element's, and inserts there unless a child
// with the element's key was found.
class LUMOLINK_EXPORT CTreeElemsGroupInfo {
public:
    explicit CTreeElemsGroupInfo(int kind = 0) : m_kind(kind) {}
    virtual ~CTreeElemsGroupInfo();
    CTreeElemsGroupInfo(const CTreeElemsGroupInfo &) = delete;
    CTreeElemsGroupInfo &operator=(const CTreeElemsGroupInfo &) = delete;

    int GetKind() const { return m_kind; }

    // The child of parent that element `elemIndex` belongs under at this
    // level, made when absent; -1 when the tree, its element array or the
    // parent is missing or an index is out of range. The base class adds
    // no level: it answers the parent.
    virtual int FindOrAddChild(CTreeElemsTree *tree, int elemIndex, int catIndex, int parent);

protected:
    // The element's key at this level; false when it has none.
    virtual bool GetKey(const CTreeElemsTree &tree, const CQrzElemInfo &elem, int catIndex, QString &key) const;
    // Whether a child of this kind sorts after the element (the walk stops
    // there): by default its key is greater, compared with regard to case.
    virtual bool SortsAfter(const CTreeElemsTree &tree, int child, const CQrzElemInfo &elem, const QString &key) const;
    // Whether the tree, the element and the parent can be used.
    bool IsUsable(const CTreeElemsTree *tree, int elemIndex, int parent) const;
    // The walk of the sorted levels.
    int FindOrAddSorted(CTreeElemsTree *tree, int elemIndex, int catIndex, int parent);

private:
    int m_kind;
};
