#include "VArchiviModelFile.h"
#include "VSaveFile.h"
#include "VArchivi.h"

#include "VArchive.h"
#include "VException.h"
#include "VWin1252.h"

#include <QFile>
#include <QtEndian>

namespace {

const char kSignature[] = "~K~P~Z~T";
constexpr int kHeader = 16;
// A description longer than this is no description of ours.
constexpr quint32 kMaxDescription = 1 << 20;

// Reads the header and the description; the file stays after them.
bool readHead(QFile &file, QByteArray &description)
{
    const QByteArray head = file.read(kHeader);
    if (head.size() != kHeader || !head.startsWith(QByteArray(kSignature, 9)) || quint8(head.at(9)) < 2)
        return false;
    const QByteArray len = file.read(4);
    if (len.size() != 4)
        return false;
    const quint32 length = qFromLittleEndian<quint32>(len.constData());
    if (length > kMaxDescription)
        return false;
    description = file.read(length);
    return description.size() == qsizetype(length);
}

} // namespace

bool VArchiviModelFile::IsModel(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(9) == QByteArray(kSignature, 9);
}

QString VArchiviModelFile::ReadDescription(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray bytes;
    if (!readHead(file, bytes) || bytes.isEmpty())
        return QString();
    QString text = VWin1252::Decode(bytes);
    text.remove(QLatin1Char('\r'));
    text.replace(QLatin1Char('\t'), QStringLiteral("   "));
    return text;
}

bool VArchiviModelFile::ReadBody(const QString &path, QByteArray &body)
{
    int type = 0;
    return ReadBody(path, body, type);
}

bool VArchiviModelFile::ReadBody(const QString &path, QByteArray &body, int &type)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.peek(kHeader);
    QByteArray description;
    if (!readHead(file, description))
        return false;
    type = quint8(head.at(10));
    body = file.readAll();
    return file.error() == QFile::NoError;
}

bool VArchiviModelFile::Write(const QString &path, int type, const QString &description, const QByteArray &body,
                              QString *error)
{
    QByteArray head(kSignature, 9);
    head.append(char(version));
    head.append(char(type));
    head.append(QByteArray(kHeader - head.size(), '\0'));
    const QByteArray text = VWin1252::Encode(description);
    char len[4];
    qToLittleEndian<quint32>(quint32(text.size()), len);
    // The project's checked writer: a full disk keeps the old file.
    return VSaveFile::Write(path, head + QByteArray(len, 4) + text + body, error);
}

bool VArchiviModelFile::Write(const QString &path, VArchivi &archive, const QString &description)
{
    QByteArray body;
    try {
        VArchive ar(&body, VArchive::store);
        if (!archive.Export(ar, nullptr))
            return false;
    } catch (const VException &) {
        return false;
    }
    return Write(path, archive.GetMainType(), description, body);
}
