#pragma once
#include <functional>
#include <memory>
#include <vector>

// An in-memory tree of values; the root holds no value of its own. Nodes
// are owned by their parent and stay at one address while they live.
template<typename T>
class VTree {
public:
    class Node {
    public:
        T Value{};
        Node *GetParent() const { return m_parent; }
        qsizetype GetChildCount() const { return qsizetype(m_children.size()); }
        Node *GetChild(qsizetype i) const { return m_children.at(size_t(i)).get(); }
        int GetLevel() const { int l = 0; for (Node *p = m_parent; p; p = p->m_parent) ++l; return l; }

        Node *AddChild(T value, qsizetype pos = -1)
        {
            auto node = std::make_unique<Node>();
            node->Value = std::move(value);
            node->m_parent = this;
            Node *raw = node.get();
            if (pos < 0 || pos > GetChildCount())
                pos = GetChildCount();
            m_children.insert(m_children.begin() + pos, std::move(node));
            return raw;
        }

    private:
        friend class VTree;
        Node *m_parent = nullptr;
        std::vector<std::unique_ptr<Node>> m_children;
    };

    Node *GetRoot() { return &m_root; }
    const Node *GetRoot() const { return &m_root; }

    // Removes node and everything below it; the root only loses its children.
    void Remove(Node *node)
    {
        if (!node->m_parent) {
            node->m_children.clear();
            return;
        }
        auto &siblings = node->m_parent->m_children;
        for (auto it = siblings.begin(); it != siblings.end(); ++it) {
            if (it->get() == node) {
                siblings.erase(it);
                return;
            }
        }
    }
    void RemoveAll() { m_root.m_children.clear(); }

    // Visits every node below the root, parents before children, in order;
    // stops when visit returns false. Returns the node it stopped at.
    Node *Walk(const std::function<bool(Node *)> &visit) { return walk(&m_root, visit); }
    Node *Find(const T &value)
    {
        return Walk([&](Node *n) { return !(n->Value == value); });
    }
    qsizetype GetCount()
    {
        qsizetype n = 0;
        Walk([&](Node *) { ++n; return true; });
        return n;
    }

private:
    // Iterative so that a very deep tree cannot exhaust the stack.
    static Node *walk(Node *top, const std::function<bool(Node *)> &visit)
    {
        std::vector<Node *> stack;
        for (auto it = top->m_children.rbegin(); it != top->m_children.rend(); ++it)
            stack.push_back(it->get());
        while (!stack.empty()) {
            Node *n = stack.back();
            stack.pop_back();
            if (!visit(n))
                return n;
            for (auto it = n->m_children.rbegin(); it != n->m_children.rend(); ++it)
                stack.push_back(it->get());
        }
        return nullptr;
    }

    Node m_root;
};
