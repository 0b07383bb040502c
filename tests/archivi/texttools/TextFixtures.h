#pragma once
// Texts and progress shared by the tests of the rich-text tools.
#include "VEditorDocument.h"
#include "VProgressHeadless.h"

#include <QStringList>

// A stored rich text of plain paragraphs, and the paragraphs of one.
inline QByteArray rtfOf(const QStringList &paragraphs)
{
    VEditorDocument doc;
    doc.Empty();
    for (const QString &p : paragraphs)
        doc.Add(p);
    return doc.Save();
}

inline QStringList paragraphsOf(const QByteArray &buffer)
{
    VEditorDocument doc;
    doc.Load(buffer);
    QStringList out;
    for (const VEditorParagraph &p : doc.GetParagraphs())
        out.append(p.GetText());
    return out;
}

// A progress that the user stops after a number of steps.
class StoppingProgress : public VProgressHeadless {
public:
    explicit StoppingProgress(int steps) : m_steps(steps) {}
    bool StepIt() override
    {
        SetPos(GetPos() + 1);
        if (GetPos() >= m_steps)
            Cancel();
        return !CheckCancel();
    }

private:
    int m_steps;
};
