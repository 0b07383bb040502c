/*
 * Records each message and answers from a queue. The constructor saves the prompt it replaces and
 * the destructor restores it, so nested scripts must end in reverse order.
 */
#include "VPromptScript.h"

VPromptScript::VPromptScript()
    : m_previous(VPrompt::Install(this))
{
}

VPromptScript::~VPromptScript()
{
    VPrompt::Install(m_previous);
}

int VPromptScript::MessageBox(const QString &text, unsigned type, int helpId)
{
    m_texts.append(text);
    m_types.append(type);
    m_helpIds.append(helpId);
    return m_answers.isEmpty() ? DefaultAnswer(type) : m_answers.takeFirst();
}
