#pragma once
#include "dedezov_export.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

class VdbLongBinaryColumn;
class VdbTextColumn;

// The word search of the whole suite: a search text is split once into terms
// (quoted phrases first, then blank-separated words) and a candidate text
// matches when every term occurs in it. Case is ignored unless the case flag
// is set. Rich texts are searched through their plain text.
//
// One object serves one thread at a time; worker threads own their own.
class DEDEZOV_EXPORT VTextSearch {
public:
    VTextSearch();

    void Reset();
    // Stores the text and derives the terms; the case flag stays.
    void SetText(const QString &text);
    const QString &GetText() const { return m_strText; }
    const QStringList &GetTerms() const { return m_terms; }
    int GetCase() const { return m_nCase; }
    void SetCase(int caseFlag) { m_nCase = caseFlag; }

    // Plain text; with no terms the fallback is the answer.
    int Find(const QString &text, int noTerms) const;
    // Plain text; with no terms only an empty text matches.
    int Find(const QString &text) const;
    // Rich text (RTF bytes; plain text passes through as it is); with no
    // terms every rich text matches. `plain`, when given, receives the plain
    // text searched whenever the text was read whole (always for a match
    // with terms), so that a caller showing the hits reads each only once;
    // it is left empty when the bytes alone ruled the text out.
    int Find(const QByteArray &rtf, QString *plain = nullptr) const;
    // The same on bytes held elsewhere (a row of the engine): they are
    // copied only when the text is read whole.
    int Find(QByteArrayView rtf, QString *plain = nullptr) const;
    // A text column of the current row (loaded first); with no terms only a
    // null value matches, an empty one does not.
    int Find(VdbTextColumn &column) const;
    // A rich-text column of the current row (loaded first).
    int Find(VdbLongBinaryColumn &column) const;

private:
    // The rich-text search; `whole` the same bytes when the caller holds
    // them in a block of their own, so that reading them takes no copy.
    int FindRtf(QByteArrayView rtf, const QByteArray *whole, QString *plain) const;
    bool Contains(QStringView text) const;
    static bool ContainsAll(QStringView text, const QStringList &terms);

    QString m_strText;
    QStringList m_terms;
    QStringList m_lowerTerms;  // the terms lower-cased once, for searches ignoring case
    int m_nCase = 0;
};

class VArchive;
// Stream: byte 10, int32 case flag, the text; the terms are derived again on reading.
DEDEZOV_EXPORT VArchive &operator<<(VArchive &ar, const VTextSearch &search);
DEDEZOV_EXPORT VArchive &operator>>(VArchive &ar, VTextSearch &search);
