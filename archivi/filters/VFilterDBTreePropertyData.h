#pragma once
#include "dedezov_export.h"
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>

class VFilterDBTree;

// What the property dialog of a database tree filter's record holds: the
// code, the description text and, when the table has one, the rich
// description from which the text then follows. The filter fills it, the
// dialog (VFilterDBTreePropertyDlg) shows it, the filter writes it back.
class DEDEZOV_EXPORT VFilterDBTreePropertyData {
public:
    // A record of a filter: type 3 edits, the others add.
    VFilterDBTreePropertyData(VFilterDBTree *owner, int commandType, qint32 id);
    // A code and description outside a filter.
    VFilterDBTreePropertyData();
    virtual ~VFilterDBTreePropertyData();

    QString m_strCode;
    QString m_strText;
    QByteArray m_rtf;
    int m_bRtf = 0;
    QString m_strTitle;
    bool m_bReadOnly = false;
    // Plain-text limit of the description; -1 none.
    int m_nTextLimit = -1;
    // Properties the rich-text editor of the description gets (the
    // editor's own names, such as "VEditor::PropertyLanguage").
    QList<QPair<QString, QVariant>> m_editorProperties;

    VFilterDBTree *GetOwner() const { return m_owner; }
    int GetCommandType() const { return m_nType; }
    qint32 GetId() const { return m_nId; }
    void SetDescrizioneLimit(int limit) { m_nTextLimit = limit; }
    void SetEditorProperty(const QString &name, const QVariant &value);
    // The description after the rich text was edited: its plain text, cut to
    // the limit.
    void TakeRtf(const QByteArray &rtf);
    // OK: whether the values may close the dialog (the owner's check).
    bool CanClose();

    // Runs the dialog; true when the user confirmed. The widget library
    // installs the runner; without one nothing is shown and the answer is no.
    using Runner = std::function<bool(VFilterDBTreePropertyData &data)>;
    static void SetRunner(Runner runner);
    virtual bool DoModal();

private:
    VFilterDBTree *m_owner = nullptr;
    int m_nType = 3;
    qint32 m_nId = 0;
};

// Edits a code and a plain description (or a rich one, the text then
// following it; text may be null) under a title; true when confirmed, and
// only then are the arguments changed.
DEDEZOV_EXPORT bool VEditCodeAndDescription(const QString &title, QString &code, QString &text, int limit);
DEDEZOV_EXPORT bool VEditCodeAndDescription(const QString &title, QString &code, QByteArray &rtf, QString *text,
                                            int limit);
