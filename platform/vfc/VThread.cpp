#include "VThread.h"
#include "VException.h"

VThread::VThread(Work work, QObject *parent)
    : QThread(parent), m_work(std::move(work))
{
}

VThread::~VThread()
{
    StopAndWait();
}

bool VThread::StopAndWait(unsigned long ms)
{
    Stop();
    return wait(ms);
}

QString VThread::GetError() const
{
    return isFinished() ? m_error : QString();
}

void VThread::Run()
{
    if (m_work)
        m_work(*this);
}

void VThread::run()
{
    try {
        Run();
    } catch (const VException &e) {
        m_error = e.message();
        m_failed.store(true);
    } catch (const std::exception &e) {
        m_error = QString::fromLocal8Bit(e.what());
        m_failed.store(true);
    }
}
