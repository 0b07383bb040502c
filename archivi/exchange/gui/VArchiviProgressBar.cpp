/*
 * Forwards progress calls to a bar and an optional label, neither of which it creates or deletes;
 * each new position also lets waiting paint events run, and a cancel is never reported.
 */
#include "VArchiviProgressBar.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

VArchiviProgressBar::VArchiviProgressBar(QProgressBar *bar, QLabel *text)
    : m_bar(bar), m_text(text)
{
}

void VArchiviProgressBar::SetTitle(const QString &title)
{
    SetText(title);
}

void VArchiviProgressBar::SetText(const QString &text)
{
    if (m_text)
        m_text->setText(text);
}

void VArchiviProgressBar::SetRange(qint64 lower, qint64 upper)
{
    // An upper bound below the lower one is raised to it: 5 to 3 becomes 5 to 5.
    m_bar->setRange(int(lower), int(qMax(lower, upper)));
}

void VArchiviProgressBar::SetPos(qint64 pos)
{
    m_bar->setValue(int(pos));
    // The run keeps the interface thread busy: let the bar paint.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

qint64 VArchiviProgressBar::GetPos() const
{
    return m_bar->value();
}

bool VArchiviProgressBar::CheckCancel()
{
    return false;
}
