#pragma once
#include <QVariant>
#include <QVector>
#include <vector>

struct VdbRowBlock;

// The values of a row's bound columns: an array made in the row's block,
// beside the row, rather than an allocation of its own for every row.
class VdbRowValues {
public:
    VdbRowValues() = default;
    ~VdbRowValues()
    {
        for (int i = 0; i < m_size; ++i)
            m_data[i].~QVariant();
    }
    VdbRowValues(const VdbRowValues &) = delete;
    VdbRowValues &operator=(const VdbRowValues &) = delete;

    // Null values in the memory given, which must outlive the array.
    void Make(void *memory, int size)
    {
        m_data = static_cast<QVariant *>(memory);
        for (m_size = 0; m_size < size; ++m_size)
            new (m_data + m_size) QVariant();
    }
    // The values given, as far as both reach; the rest null.
    VdbRowValues &operator=(const QVector<QVariant> &values)
    {
        for (int i = 0; i < m_size; ++i)
            m_data[i] = i < values.size() ? values.at(i) : QVariant();
        return *this;
    }

    int size() const { return m_size; }
    QVariant &operator[](int i) { return m_data[i]; }
    const QVariant &operator[](int i) const { return m_data[i]; }
    const QVariant &at(int i) const
    {
        Q_ASSERT(i >= 0 && i < m_size);
        return m_data[i];
    }

private:
    QVariant *m_data = nullptr;
    int m_size = 0;
};

// One loaded row of a VdbRecordset: values of the bound columns (long
// binary ones are not kept), place in the tree, selection mark, extra data.
struct VdbRow {
    VdbRowValues values;
    long id = 0;
    long order = 0;
    VdbRow *parent = nullptr;
    std::vector<VdbRow *> children;
    // Where the row was last seen among its siblings; checked before use.
    size_t place = 0;
    int selected = 0;
    // Caller's attribute word (a grid keeps its expanded mark here).
    int attrib = 0;
    void *extra = nullptr;
    // The block the row, its values and its extra data were made in
    // (VdbRowBlocks); it goes with its last row.
    VdbRowBlock *block = nullptr;
};
