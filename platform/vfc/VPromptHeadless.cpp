/*
 * Logs prompts instead of showing them; Notify is overridden because the base version would run
 * the callback after the automatic answer.
 */
#include "VPromptHeadless.h"

#include <QDebug>

int VPromptHeadless::MessageBox(const QString &text, unsigned type, int)
{
    const int answer = DefaultAnswer(type);
    qInfo().noquote() << "prompt:" << text << "->" << answer;
    return answer;
}

void VPromptHeadless::Notify(const QString &text, unsigned, std::function<void()>)
{
    qInfo().noquote() << "prompt:" << text;
}
