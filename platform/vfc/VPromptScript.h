#pragma once
#include "vfc_export.h"
#include "VPrompt.h"

#include <QList>
#include <QStringList>

// Scripted prompt for tests: installs itself while it lives, records every
// message and answers from a queue (the type's default answer once the queue
// is empty).
class VFC_EXPORT VPromptScript : public VPrompt {
public:
    VPromptScript();
    ~VPromptScript() override;
    VPromptScript(const VPromptScript &) = delete;
    VPromptScript &operator=(const VPromptScript &) = delete;

    void Answer(int answer) { m_answers.append(answer); }
    int MessageBox(const QString &text, unsigned type = MB_OK, int helpId = -1) override;

    const QStringList &Texts() const { return m_texts; }
    const QList<unsigned> &Types() const { return m_types; }
    const QList<int> &HelpIds() const { return m_helpIds; }

private:
    VPrompt *m_previous;
    QList<int> m_answers;
    QStringList m_texts;
    QList<unsigned> m_types;
    QList<int> m_helpIds;
};
