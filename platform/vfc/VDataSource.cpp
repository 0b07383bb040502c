/*
 * Collects records written through an archive and hands them out as one QMimeData, to the
 * clipboard or to a drag. GetArchive opens a stream over m_current, CloseData moves those bytes
 * into m_closed, and CreateMimeData joins the closed records with the text.
 */
#include "VDataSource.h"
#include "VArchive.h"
#include "VClipboard.h"
#include "VDataTransfer.h"

#include <QMimeData>

VDataSource::VDataSource(int clipboard, const QString &description)
    : m_clipboard(clipboard != 0)
    , m_text(description)
{
}

VDataSource::~VDataSource() = default;

VArchive &VDataSource::GetArchive()
{
    if (!m_archive)
        m_archive = std::make_unique<VArchive>(&m_current, VArchive::store);
    return *m_archive;
}

void VDataSource::SetText(const QString &text)
{
    m_text = text;
}

int VDataSource::CloseData(unsigned format)
{
    const QString mime = VClipboard::MimeType(format);
    // Returns before the archive is touched, so the record stays open and can still be closed
    // under another format.
    if (mime.isEmpty())
        return 0;
    if (m_archive)
        m_archive->Flush();
    // The archive writes into m_current, so it is released before those bytes are taken and
    // cleared; the next GetArchive starts a new one.
    m_archive.reset();
    m_closed.append({mime, m_current});
    m_current.clear();
    if (m_clipboard)
        return VDataTransfer::Current().SetClipboard(CreateMimeData()) ? 1 : 0;
    return 1;
}

int VDataSource::DoDragDrop(int effects)
{
    if (m_closed.isEmpty())
        return VClipboard::DROPEFFECT_NONE;
    return VDataTransfer::Current().DoDragDrop(CreateMimeData(), effects);
}

QMimeData *VDataSource::CreateMimeData() const
{
    auto *data = new QMimeData;
    if (!m_text.isEmpty())
        data->setText(m_text);
    for (const auto &record : m_closed)
        data->setData(record.first, record.second);
    return data;
}
