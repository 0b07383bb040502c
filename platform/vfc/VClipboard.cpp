/*
 * Translates between clipboard format numbers and MIME types, and reads and fills the clipboard
 * through the current VDataTransfer. Both directions of the mapping must agree, or a format
 * offered under one name would not be found again.
 */
#include "VClipboard.h"
#include "VDataTransfer.h"
#include "VRegisteredNames.h"

#include <QMimeData>

namespace {

const QString kTextMime = QStringLiteral("text/plain");
const QString kRtfMime = QStringLiteral("text/rtf");
const QString kRtfName = QStringLiteral("Rich Text Format");

bool isText(unsigned format)
{
    return format == VClipboard::CF_TEXT || format == VClipboard::CF_OEMTEXT || format == VClipboard::CF_UNICODETEXT;
}

} // namespace

QString VClipboard::MimeType(unsigned format)
{
    // The three text formats share one MIME type, so the way back is not exact: CF_UNICODETEXT
    // becomes text/plain, and Format turns that into CF_TEXT.
    if (isText(format))
        return kTextMime;
    const QString name = VRegisteredNames::Name(format);
    if (name.isEmpty())
        return QString();
    if (name.compare(kRtfName, Qt::CaseInsensitive) == 0)
        return kRtfMime;
    return MimePrefix() + name;
}

unsigned VClipboard::Format(const QString &mimeType)
{
    if (mimeType.compare(kTextMime, Qt::CaseInsensitive) == 0)
        return CF_TEXT;
    if (mimeType.compare(kRtfMime, Qt::CaseInsensitive) == 0)
        return VRegisteredNames::Find(kRtfName);
    // The size test refuses the bare prefix, which has no name behind it to look up.
    if (mimeType.startsWith(MimePrefix(), Qt::CaseInsensitive) && mimeType.size() > MimePrefix().size())
        return VRegisteredNames::Find(mimeType.mid(MimePrefix().size()));
    return 0;
}

bool VClipboard::IsFormatAvailable(unsigned format)
{
    const QString mime = MimeType(format);
    const QMimeData *data = VDataTransfer::Current().GetClipboard();
    // There may be no clipboard data at all, and a number that names nothing has an empty type;
    // both answer false.
    return data && !mime.isEmpty() && data->hasFormat(mime);
}

bool VClipboard::SetText(const QString &text)
{
    auto *data = new QMimeData;
    data->setText(text);
    return VDataTransfer::Current().SetClipboard(data);
}

QString VClipboard::GetText()
{
    const QMimeData *data = VDataTransfer::Current().GetClipboard();
    return data && data->hasText() ? data->text() : QString();
}

void VClipboard::Empty()
{
    VDataTransfer::Current().EmptyClipboard();
}
