/*
 * Turns URL-form text back into plain text and finds single fields in posted form data. GetForm
 * splits the form before decoding, so an escaped "%26" or "%3D" inside a value never cuts it.
 * Decode gathers the bytes of adjacent escapes and hands each run to bytesToText as a whole, since
 * one character may span several escapes.
 */
#include "VHTTPDecode.h"

#include "VWin1252.h"

#include <QStringConverter>
#include <QStringList>

namespace {
QString bytesToText(const QByteArray &bytes)
{
    auto toUtf16 = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder converts only when the QString is built, so hasError has to be asked afterwards.
    // "%C3%A8" passes as UTF-8; "%E8" alone does not and is read as Windows-1252.
    const QString text = toUtf16(bytes);
    return toUtf16.hasError() ? VWin1252::Decode(bytes) : text;
}
} // namespace

int VHTTPDecode::HalfCharDecode(QChar digit)
{
    const char16_t c = digit.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

QString VHTTPDecode::Decode(const QString &text)
{
    QString out;
    out.reserve(text.size());
    QByteArray run; // bytes of consecutive escapes
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'%' && i + 2 < text.size() && HalfCharDecode(text.at(i + 1)) >= 0
            && HalfCharDecode(text.at(i + 2)) >= 0) {
            run.append(char(HalfCharDecode(text.at(i + 1)) * 16 + HalfCharDecode(text.at(i + 2))));
            i += 2;
            continue;
        }
        // The pending bytes precede the current character, so they are written first.
        if (!run.isEmpty()) {
            out += bytesToText(run);
            run.clear();
        }
        out += c == u'+' ? QChar(u' ') : c;
    }
    if (!run.isEmpty())
        out += bytesToText(run);
    return out;
}

QString VHTTPDecode::GetForm(const QString &name) const
{
    const QStringList pieces = m_form.split(u'&', Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        const qsizetype eq = piece.indexOf(u'=');
        const QString field = eq < 0 ? piece : piece.left(eq);
        if (field.compare(name, Qt::CaseInsensitive) == 0)
            return Decode(eq < 0 ? piece : piece.mid(eq + 1));
    }
    return QString();
}
