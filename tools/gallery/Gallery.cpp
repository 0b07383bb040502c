#include "Gallery.h"

#include "DemoData.h"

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
    static std::vector<GalleryWindow> windows;
    return windows;
}
