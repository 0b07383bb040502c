#include "VPromptHeadless.h"

#include <QDebug>

int VPromptHeadless::MessageBox(const QString &text, unsigned type, int)
{
    const int answer = DefaultAnswer(type);
    qInfo().noquote() << "prompt:" << text << "->" << answer;
    return answer;
}

bool VPromptHeadless::Notify(const QString &text, unsigned)
{
    qInfo().noquote() << "prompt:" << text;
    return false;
}
