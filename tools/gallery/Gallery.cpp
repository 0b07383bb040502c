/*
 * Holds what the gallery's windows share: one demo data folder per context, filled on the first
 * request, the list that registrars append to, and a bounded event loop wait.
 */
#include "Gallery.h"

#include "DemoData.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include "VException.h"

GalleryContext::GalleryContext() = default;
GalleryContext::~GalleryContext() = default;

QString GalleryContext::DemoFolder()
{
    if (!m_demo) {
        m_demo = std::make_unique<QTemporaryDir>();
        if (!m_demo->isValid())
            throw VException(QStringLiteral("gallery: no temporary folder for the demo data"));
        DemoData(m_demo->path()).Create();
    }
    return m_demo->path();
}

std::vector<GalleryWindow> &GalleryWindows()
{
    // As a function-local static, the list is built on the first call, so registrars in other
    // source files can append during static initialisation in whatever order those files start.
    static std::vector<GalleryWindow> windows;
    return windows;
}

void GallerySettle(const std::function<bool()> &done)
{
    QDeadlineTimer deadline(20000);
    while (!done() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    QElapsedTimer drawn;
    drawn.start();
    while (drawn.elapsed() < 500)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}
