#pragma once
#include <QAtomicInt>
#include <QHashFunctions>
#include <QString>
#include <QStringView>
#include <utility>

// A text held by one pointer. A null text costs the pointer and no block;
// copies share one block. Meant for fields of records read in bulk that are
// mostly left empty: a QString costs three pointers even when empty, and the
// assign-data dialog holds 10^5 records with several such fields each. Reads
// as a const QString, so code that reads the field stays as it is.
class CQrzSharedText {
public:
    CQrzSharedText() = default;
    CQrzSharedText(const QString &text) { set(QString(text)); }
    CQrzSharedText(QString &&text) { set(std::move(text)); }
    CQrzSharedText(const CQrzSharedText &other) : m_box(other.m_box)
    {
        if (m_box)
            m_box->ref.ref();
    }
    CQrzSharedText(CQrzSharedText &&other) noexcept : m_box(std::exchange(other.m_box, nullptr)) {}
    ~CQrzSharedText() { release(); }

    CQrzSharedText &operator=(const CQrzSharedText &other)
    {
        CQrzSharedText(other).swap(*this);
        return *this;
    }
    CQrzSharedText &operator=(CQrzSharedText &&other) noexcept
    {
        CQrzSharedText(std::move(other)).swap(*this);
        return *this;
    }
    CQrzSharedText &operator=(const QString &text)
    {
        CQrzSharedText(text).swap(*this);
        return *this;
    }
    CQrzSharedText &operator=(QString &&text)
    {
        CQrzSharedText(std::move(text)).swap(*this);
        return *this;
    }

    operator const QString &() const { return toString(); }
    const QString &toString() const { return m_box ? m_box->text : nullText(); }

    // The QString members that readers of these fields call.
    bool isNull() const { return !m_box; }
    bool isEmpty() const { return !m_box || m_box->text.isEmpty(); }
    qsizetype size() const { return toString().size(); }
    qsizetype length() const { return size(); }
    QString trimmed() const { return toString().trimmed(); }
    bool contains(const QString &text, Qt::CaseSensitivity cs = Qt::CaseSensitive) const { return toString().contains(text, cs); }
    int compare(const QString &text, Qt::CaseSensitivity cs = Qt::CaseSensitive) const { return toString().compare(text, cs); }
    QString left(qsizetype n) const { return toString().left(n); }
    QString mid(qsizetype at, qsizetype n = -1) const { return toString().mid(at, n); }
    QByteArray toUtf8() const { return toString().toUtf8(); }
    QString::const_iterator begin() const { return toString().begin(); }
    QString::const_iterator end() const { return toString().end(); }
    QChar at(qsizetype i) const { return toString().at(i); }
    QChar front() const { return toString().front(); }
    QChar back() const { return toString().back(); }
    void clear() { release(); }
    void swap(CQrzSharedText &other) noexcept { std::swap(m_box, other.m_box); }

    friend bool operator==(const CQrzSharedText &a, const CQrzSharedText &b) { return a.toString() == b.toString(); }
    friend bool operator==(const CQrzSharedText &a, const QString &b) { return a.toString() == b; }
    friend bool operator==(const CQrzSharedText &a, QStringView b) { return a.toString() == b; }
    friend bool operator==(const CQrzSharedText &a, QLatin1StringView b) { return a.toString() == b; }
    friend bool operator==(const CQrzSharedText &a, const char16_t *b) { return a.toString() == QStringView(b); }
    friend bool operator<(const CQrzSharedText &a, const CQrzSharedText &b) { return a.toString() < b.toString(); }
    friend QString operator+(const CQrzSharedText &a, const QString &b) { return a.toString() + b; }
    friend QString operator+(const QString &a, const CQrzSharedText &b) { return a + b.toString(); }
    friend QString operator+(const CQrzSharedText &a, QChar b) { return a.toString() + b; }
    friend QString operator+(QChar a, const CQrzSharedText &b) { return a + b.toString(); }
    friend size_t qHash(const CQrzSharedText &text, size_t seed = 0) noexcept { return qHash(text.toString(), seed); }

private:
    struct Box {
        QAtomicInt ref;
        QString text;
    };
    static const QString &nullText()
    {
        static const QString none;
        return none;
    }
    void set(QString &&text)
    {
        // A null text stays without a block, as an empty QString field did.
        if (!text.isNull())
            m_box = new Box{QAtomicInt(1), std::move(text)};
    }
    void release()
    {
        if (m_box && !m_box->ref.deref())
            delete m_box;
        m_box = nullptr;
    }
    Box *m_box = nullptr;
};

Q_DECLARE_TYPEINFO(CQrzSharedText, Q_RELOCATABLE_TYPE);
