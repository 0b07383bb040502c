#pragma once
#include <QChar>

// Walks SQL text one character at a time and tells which characters stand
// outside quoted texts ('...', "...") and bracketed names ([...]), where
// placeholders, keywords and parentheses of the statement itself are.
class VdbSqlQuotes {
public:
    // Feeds the next character: true when it stands outside; the marks that
    // open and close a quote count as inside.
    bool Outside(QChar c)
    {
        if (!m_close.isNull()) {
            if (c == m_close)
                m_close = QChar();
            return false;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            m_close = c;
        else if (c == QLatin1Char('['))
            m_close = QLatin1Char(']');
        return m_close.isNull();
    }
    // Whether the characters fed so far end inside a quote.
    bool Inside() const { return !m_close.isNull(); }

private:
    QChar m_close;
};
