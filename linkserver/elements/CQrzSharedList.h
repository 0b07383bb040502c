#pragma once
#include "VListRoom.h"

#include <QAtomicInt>
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <initializer_list>
#include <memory>
#include <thread>
#include <utility>

// A list held by one pointer. An empty list costs the pointer and no block;
// copies share one block, and the first change makes a copy's own block.
// Meant for the lists of records read in bulk that are mostly empty or
// short: a QList costs three pointers even when empty, and the assign-data
// dialog holds 10^5 records with several such lists each. Reads as a const
// QList, so code that reads the field stays as it is.
//
// A list may also be deferred: it holds the bytes it is made from and the
// function that makes it, and is made on its first read, once for all its
// copies (on whichever thread reads it first; reads on other threads wait
// for it). A reader of a large file then makes only the lists it is asked
// for.
template<typename T>
class CQrzSharedList {
public:
    using value_type = T;
    using size_type = qsizetype;
    using const_reference = const T &;
    using const_iterator = typename QList<T>::const_iterator;
    using iterator = const_iterator; // changes go through the calls below

    CQrzSharedList() = default;
    CQrzSharedList(const QList<T> &list) { set(QList<T>(list)); }
    CQrzSharedList(QList<T> &&list) { set(std::move(list)); }
    CQrzSharedList(std::initializer_list<T> items) { set(QList<T>(items)); }
    CQrzSharedList(const CQrzSharedList &other) : m_box(other.m_box)
    {
        if (m_box)
            m_box->ref.ref();
    }
    CQrzSharedList(CQrzSharedList &&other) noexcept : m_box(std::exchange(other.m_box, nullptr)) {}
    ~CQrzSharedList() { release(); }

    CQrzSharedList &operator=(const CQrzSharedList &other)
    {
        CQrzSharedList(other).swap(*this);
        return *this;
    }
    CQrzSharedList &operator=(CQrzSharedList &&other) noexcept
    {
        CQrzSharedList(std::move(other)).swap(*this);
        return *this;
    }
    CQrzSharedList &operator=(const QList<T> &list)
    {
        CQrzSharedList(list).swap(*this);
        return *this;
    }
    CQrzSharedList &operator=(QList<T> &&list)
    {
        CQrzSharedList(std::move(list)).swap(*this);
        return *this;
    }
    CQrzSharedList &operator=(std::initializer_list<T> items)
    {
        CQrzSharedList(items).swap(*this);
        return *this;
    }

    // Makes a list from `bytes` with `make` when first read.
    using Maker = void (*)(QByteArrayView bytes, QList<T> &list);
    // `keeper` holds the memory of `bytes` when they do not own it, until
    // the list is made.
    static CQrzSharedList Deferred(QByteArray bytes, Maker make, std::shared_ptr<const void> keeper = {})
    {
        CQrzSharedList list;
        list.m_box = new DeferredBox(std::move(bytes), make, std::move(keeper));
        return list;
    }
    // Whether the list is still to be made from its bytes.
    bool isDeferred() const { return m_box && m_box->state.loadAcquire() >= kToMake; }

    operator const QList<T> &() const { return toList(); }
    const QList<T> &toList() const
    {
        if (!m_box)
            return emptyList();
        if (m_box->state.loadAcquire() >= kToMake)
            make(m_box);
        return m_box->list;
    }

    // The const QList members that readers of these fields call.
    qsizetype size() const { return m_box ? toList().size() : 0; }
    qsizetype count() const { return size(); }
    qsizetype length() const { return size(); }
    bool isEmpty() const { return size() == 0; }
    bool empty() const { return isEmpty(); }
    const T &at(qsizetype i) const { return toList().at(i); }
    const T &operator[](qsizetype i) const { return toList().at(i); }
    T value(qsizetype i) const { return toList().value(i); }
    T value(qsizetype i, const T &fallback) const { return toList().value(i, fallback); }
    const T &first() const { return toList().first(); }
    const T &last() const { return toList().last(); }
    const T &constFirst() const { return toList().constFirst(); }
    const T &constLast() const { return toList().constLast(); }
    const T &front() const { return first(); }
    const T &back() const { return last(); }
    template<typename U>
    bool contains(const U &item) const { return toList().contains(item); }
    template<typename U>
    qsizetype indexOf(const U &item, qsizetype from = 0) const { return toList().indexOf(item, from); }
    const_iterator begin() const { return toList().begin(); }
    const_iterator end() const { return toList().end(); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    const_iterator constBegin() const { return begin(); }
    const_iterator constEnd() const { return end(); }
    // Where the items lie: two lists with the same block hold the same items.
    const T *constData() const { return toList().constData(); }

    // Changes: each makes the list's own block first.
    T &operator[](qsizetype i) { return edit()[i]; }
    void append(const T &item) { edit().append(item); }
    void append(T &&item) { edit().append(std::move(item)); }
    void append(const QList<T> &items)
    {
        if (!items.isEmpty())
            edit().append(items);
    }
    CQrzSharedList &operator<<(const T &item)
    {
        append(item);
        return *this;
    }
    CQrzSharedList &operator<<(const QList<T> &items)
    {
        append(items);
        return *this;
    }
    CQrzSharedList &operator+=(const T &item) { return *this << item; }
    CQrzSharedList &operator+=(const QList<T> &items) { return *this << items; }
    void insert(qsizetype i, const T &item) { edit().insert(i, item); }
    void removeAt(qsizetype i)
    {
        edit().removeAt(i);
        dropIfEmpty();
    }
    void reserve(qsizetype size)
    {
        if (size > this->size())
            VListRoom::Reserve(edit(), size);
    }
    // Frees the room kept for growth (only of a block this list owns alone).
    void squeeze()
    {
        if (m_box && m_box->ref.loadRelaxed() == 1)
            VListRoom::Squeeze(m_box->list);
        dropIfEmpty();
    }
    void clear() { release(); }
    // The list of this record alone, to be changed in place (the calls
    // above do so). An empty list gets a block here: squeeze() drops it.
    QList<T> &edit()
    {
        if (!m_box) {
            m_box = new Box;
        } else if (m_box->ref.loadRelaxed() != 1) {
            Box *own = new Box;
            own->list = toList();
            release();
            m_box = own;
        } else {
            toList(); // a deferred list is made before it changes
        }
        return m_box->list;
    }
    void swap(CQrzSharedList &other) noexcept { std::swap(m_box, other.m_box); }

    // Whether no other list holds these items: a change copies nothing.
    bool isDetached() const { return !m_box || (m_box->ref.loadRelaxed() == 1 && toList().isDetached()); }
    // Whether the two share one block (or are both without one).
    bool isSharedWith(const CQrzSharedList &other) const { return m_box == other.m_box; }

    friend bool operator==(const CQrzSharedList &a, const CQrzSharedList &b)
    {
        return a.m_box == b.m_box || a.toList() == b.toList();
    }
    friend bool operator!=(const CQrzSharedList &a, const CQrzSharedList &b) { return !(a == b); }
    friend bool operator==(const CQrzSharedList &a, const QList<T> &b) { return a.toList() == b; }
    friend bool operator!=(const CQrzSharedList &a, const QList<T> &b) { return !(a == b); }

private:
    enum State { kPlain, kMade, kToMake, kMaking };
    struct Box {
        QAtomicInt ref{1};
        QAtomicInt state{kPlain}; // a deferred list's goes from kToMake to kMade, once
        QList<T> list;
    };
    struct DeferredBox : Box {
        DeferredBox(QByteArray b, Maker m, std::shared_ptr<const void> k)
            : bytes(std::move(b)), keeper(std::move(k)), maker(m)
        {
            this->state.storeRelaxed(kToMake);
        }
        QByteArray bytes;
        std::shared_ptr<const void> keeper;
        Maker maker;
    };
    static void make(Box *box)
    {
        for (;;) {
            if (box->state.testAndSetAcquire(kToMake, kMaking)) {
                auto *deferred = static_cast<DeferredBox *>(box);
                QList<T> list;
                try {
                    deferred->maker(deferred->bytes, list);
                } catch (...) {
                    // Left to be made by the next read, which meets the error
                    // itself, rather than waited for by every read.
                    box->state.storeRelease(kToMake);
                    throw;
                }
                deferred->list = std::move(list);
                deferred->bytes = QByteArray(); // not needed again
                deferred->keeper.reset();
                box->state.storeRelease(kMade);
                return;
            }
            if (box->state.loadAcquire() == kMade)
                return;
            // Another thread is making it: lists are made quickly.
            std::this_thread::yield();
        }
    }
    static const QList<T> &emptyList()
    {
        static const QList<T> none;
        return none;
    }
    void set(QList<T> &&list)
    {
        // An empty list stays without a block.
        if (!list.isEmpty()) {
            m_box = new Box;
            m_box->list = std::move(list);
        }
    }
    void dropIfEmpty()
    {
        if (m_box && toList().isEmpty())
            release();
    }
    void release()
    {
        if (m_box && !m_box->ref.deref()) {
            if (m_box->state.loadRelaxed() == kPlain)
                delete m_box;
            else
                delete static_cast<DeferredBox *>(m_box);
        }
        m_box = nullptr;
    }
    Box *m_box = nullptr;
};

template<typename T>
Q_DECLARE_TYPEINFO_BODY(CQrzSharedList<T>, Q_RELOCATABLE_TYPE);
