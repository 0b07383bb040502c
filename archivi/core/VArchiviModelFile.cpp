/*
 * Packs exported archive data and a description into one checked file, and unpacks it again. Both
 * Write forms end in the one taking bytes, which builds the 16-byte header, sums the whole content
 * and saves it in one go. Reading goes through readHead for header and description; ReadBody then
 * takes the rest and compares the sum. IsModel and ReadDescription look at the front of the file
 * and do not verify the sum.
 */
#include "VArchiviModelFile.h"
#include "VSaveFile.h"
#include "VArchivi.h"

#include "VArchive.h"
#include "VException.h"
#include "VWin1252.h"

#include <QFile>
#include <QtEndian>

#include <array>

namespace {

// Eight characters and the literal's closing zero: that zero is part of the signature, hence the
// length 9 wherever it is used.
const char kSignature[] = "~K~P~Z~T";
constexpr int kHeader = 16;
// Where the header keeps the check of the contents.
constexpr int kCheckForm = 11;
constexpr int kCheckSum = 12;
constexpr char kCrc32 = 1;

// CRC-32 (reflected polynomial 0xEDB88320), continued from crc.
quint32 crc32(quint32 crc, const QByteArray &bytes)
{
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // Inverting here undoes the inversion at the end of the previous call, so crc32(crc32(0, a),
    // b) equals the sum of a and b joined.
    crc = ~crc;
    for (const char b : bytes)
        crc = table[(crc ^ quint8(b)) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

QByteArray lengthBytes(const QByteArray &description)
{
    char len[4];
    qToLittleEndian<quint32>(quint32(description.size()), len);
    return QByteArray(len, 4);
}

// The sum of a file: head (its sum bytes read as zeros), the description's
// length, the description and the body.
quint32 contentSum(const QByteArray &head, const QByteArray &description, const QByteArray &body)
{
    // The sum cannot cover itself. Bytes 12 to 15 are cleared in a copy, so the writer, who has
    // not filled them yet, and the reader, who finds them filled, get the same result.
    QByteArray zeroed = head.left(kHeader);
    zeroed.replace(kCheckSum, kHeader - kCheckSum, QByteArray(kHeader - kCheckSum, '\0'));
    // The parts are chained in their order in the file, so the result equals a sum over the joined
    // bytes.
    return crc32(crc32(crc32(crc32(0, zeroed), lengthBytes(description)), description), body);
}

// Whether the contents match the head's check: files without one (all
// zeros) pass.
bool checkPasses(const QByteArray &head, const QByteArray &description, const QByteArray &body)
{
    const quint32 stored = qFromLittleEndian<quint32>(head.constData() + kCheckSum);
    // With no check form the sum bytes must be zero as well; a header that lost just its form byte
    // is refused unless its sum is 0.
    if (head.at(kCheckForm) == 0)
        return stored == 0;
    return head.at(kCheckForm) == kCrc32 && stored == contentSum(head, description, body);
}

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
    // Tested before the read, so a damaged length of up to 4 GB does not lead to a huge
    // allocation; the limit is 1048576 bytes.
    if (length > kMaxDescription)
        return false;
    description = file.read(length);
    // Fewer bytes than announced mean that the file is cut short.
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
    // peek leaves the position at the start, so readHead can read the same 16 bytes again. The
    // head is used only after readHead has confirmed its full size.
    const QByteArray head = file.peek(kHeader);
    QByteArray description;
    if (!readHead(file, description))
        return false;
    type = quint8(head.at(10));
    body = file.readAll();
    if (file.error() != QFile::NoError)
        return false;
    // Body and type are already filled at this point, so a caller must look at the result before
    // using them.
    return checkPasses(head, description, body);
}

bool VArchiviModelFile::Write(const QString &path, int type, const QString &description, const QByteArray &body,
                              QString *error)
{
    QByteArray head(kSignature, 9);
    head.append(char(version));
    head.append(char(type));
    head.append(kCrc32);
    // Signature, version, type and form take 12 bytes; the remaining 4 are zeros that hold the
    // place of the sum. The type has a single byte, so codes 0 to 255 come back unchanged.
    head.append(QByteArray(kHeader - head.size(), '\0'));
    const QByteArray text = VWin1252::Encode(description);
    // The description enters the sum as encoded bytes, the same ones that are written, not as the
    // original text.
    qToLittleEndian<quint32>(contentSum(head, text, body), head.data() + kCheckSum);
    // The project's checked writer: a full disk keeps the old file.
    return VSaveFile::Write(path, head + lengthBytes(text) + text + body, error);
}

bool VArchiviModelFile::Write(const QString &path, VArchivi &archive, const QString &description)
{
    // The export goes to memory first, so a failing archive leaves an existing file at the path
    // untouched.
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
