#pragma once
#include "veditor_export.h"
#include <QByteArray>
#include <QString>

// What the editor frame (VEditorFrameEdit) is told and what it hands back:
// whether the text may be changed, how long its plain form may be, and
// that plain form once the user kept a change.
class VEDITOR_EXPORT VEditorFrameInfo {
public:
    void SetReadOnly(bool readOnly = true) { m_readOnly = readOnly; }
    bool IsReadOnly() const { return m_readOnly; }
    // The plain text's limit (negative: none) and form (as WriteText's flag).
    void SetReadText(int limit, int flag)
    {
        m_limit = limit;
        m_flag = flag;
    }
    int GetTextLimit() const { return m_limit; }
    int GetTextFlag() const { return m_flag; }
    const QString &GetText() const { return m_text; }
    // Makes the plain text of a rich text, cut to the limit.
    void TakeText(const QByteArray &rtf);

private:
    bool m_readOnly = false;
    int m_limit = -1;
    int m_flag = 1;
    QString m_text;
};
