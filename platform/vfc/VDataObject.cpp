/*
 * Copies the text and the known formats out of a QMimeData and answers later queries from that
 * copy alone. Attach fills it, IsDataAvailable tests it, and OpenData wraps one record in a
 * reading archive. Text is kept apart from the records, which are looked up by MIME type.
 */
#include "VDataObject.h"
#include "VArchive.h"
#include "VClipboard.h"
#include "VDataTransfer.h"

#include <QMimeData>

VDataObject::VDataObject() = default;
VDataObject::~VDataObject() = default;

bool VDataObject::AttachClipboard()
{
    const QMimeData *data = VDataTransfer::Current().GetClipboard();
    Attach(data);
    return data != nullptr;
}

void VDataObject::Attach(const QMimeData *data)
{
    // Ends a stream handed out by OpenData too, even when data is null.
    m_archive.reset();
    m_formats.clear();
    m_text.clear();
    if (!data)
        return;
    // Only formats of ours are copied: other programs may offer large data
    // in many formats that nobody here reads.
    const QStringList formats = data->formats();
    for (const QString &mime : formats) {
        if (VClipboard::Format(mime) != 0 && mime != QLatin1String("text/plain"))
            m_formats.insert(mime, data->data(mime));
    }
    if (data->hasText())
        m_text = data->text();
}

bool VDataObject::IsDataAvailable(unsigned format) const
{
    // The three text formats share m_text, and an empty text counts as absent.
    if (format == VClipboard::CF_TEXT || format == VClipboard::CF_OEMTEXT || format == VClipboard::CF_UNICODETEXT)
        return !m_text.isEmpty();
    const QString mime = VClipboard::MimeType(format);
    return !mime.isEmpty() && m_formats.contains(mime);
}

VArchive *VDataObject::OpenData(unsigned format)
{
    // The old archive points at m_open, so it has to go before m_open is overwritten.
    m_archive.reset();
    if (!IsDataAvailable(format))
        return nullptr;
    m_open = GetData(format);
    m_archive = std::make_unique<VArchive>(&m_open, VArchive::load);
    return m_archive.get();
}

QByteArray VDataObject::GetData(unsigned format) const
{
    if (format == VClipboard::CF_TEXT || format == VClipboard::CF_OEMTEXT || format == VClipboard::CF_UNICODETEXT)
        return m_text.toUtf8();
    return m_formats.value(VClipboard::MimeType(format));
}

QString VDataObject::GetText() const
{
    return m_text;
}
