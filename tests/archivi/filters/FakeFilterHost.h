/*
 * Keeps a filter pane's nodes in a flat list, so that filter items can be tested without a view. A
 * node's handle is its place in the list plus one, and 0 stands for no node or, as a parent, for
 * the top level. Deleting only marks nodes, so handles given out earlier stay valid.
 */
#pragma once
#include "VFilterItemHost.h"
#include <QList>

// A pane as the items see it: nodes in memory, a count of change commands.
class FakeFilterHost : public VFilterItemHost {
public:
    struct Node {
        QString text;
        qint32 data = 0;
        int check = 0;
        qint32 color = ColorDefault;
        QString extra;
        VFilterNode parent = 0;
        bool deleted = false;
    };

    VFilterNode add(const QString &text, VFilterNode parent = 0, qint32 data = 0)
    {
        nodes.append(Node{text, data, 0, ColorDefault, QString(), parent, false});
        return VFilterNode(nodes.size());
    }
    // Needs a handle from add; 0 has no entry in the list.
    Node &node(VFilterNode n) { return nodes[qsizetype(n) - 1]; }

    void OnFilterChange() override { ++changes; }
    bool HasSite() const override { return site; }
    QString GetItemText(VFilterNode n) const override { return at(n).text; }
    qint32 GetItemData(VFilterNode n) const override { return at(n).data; }
    VFilterNode GetChildItem(VFilterNode n) const override { return next(n, 0); }
    VFilterNode GetNextSiblingItem(VFilterNode n) const override { return next(at(n).parent, n); }
    int GetCheck(VFilterNode n) const override { return at(n).check; }
    void SetItemColor(VFilterNode n, qint32 color) override { node(n).color = color; }
    void SetItemExtraText(VFilterNode n, const QString &text) override
    {
        node(n).extra = text;
        extraOrder.append(n);
    }
    // Marks the node and then its live descendants, depth first.
    void DeleteItem(VFilterNode n) override
    {
        node(n).deleted = true;
        for (qsizetype i = 0; i < nodes.size(); ++i)
            if (nodes[i].parent == n && !nodes[i].deleted)
                DeleteItem(VFilterNode(i + 1));
    }

    QList<Node> nodes;
    // The nodes in the order of the calls, with repeats.
    QList<VFilterNode> extraOrder;
    int changes = 0;
    bool site = true;

private:
    const Node &at(VFilterNode n) const { return nodes[qsizetype(n) - 1]; }
    // The first live child of parent after the node after (0: from the start).
    VFilterNode next(VFilterNode parent, VFilterNode after) const
    {
        // Handle 2 sits at index 1, so starting at index 2 already skips it and goes on with
        // handle 3.
        for (qsizetype i = qsizetype(after); i < nodes.size(); ++i)
            if (nodes[i].parent == parent && !nodes[i].deleted)
                return VFilterNode(i + 1);
        return 0;
    }
};
