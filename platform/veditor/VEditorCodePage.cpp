/*
 * Turns bytes into characters, and for Windows-1252 back again, through tables of 256 entries.
 * Each table is built when its page is first asked for and kept until the program ends, so callers
 * may hold the returned reference.
 */
#include "VEditorCodePage_p.h"
#include <QMutex>
#include <QStringDecoder>
#include <map>
#include "VWin1252.h"

namespace VEditorCodePage {

// The document's own page comes from the shared codec, so RTF and every
// other text of the suite agree on the same bytes.
static Table build1252()
{
    Table t{};
    for (int i = 0; i < 256; ++i)
        t[i] = VWin1252::DecodeChar(uchar(i)).unicode();
    return t;
}

static Table build(int codePage)
{
    Table t{};
    for (int i = 0; i < 128; ++i)
        t[i] = char16_t(i);
    QStringDecoder d(QStringLiteral("windows-%1").arg(codePage).toLatin1().constData());
    if (!d.isValid())
        return build1252();
    for (int i = 128; i < 256; ++i) {
        const char byte = char(i);
        const QString s = d.decode(QByteArrayView(&byte, 1));
        // A byte that does not decode to exactly one UTF-16 unit keeps its own number as its
        // character.
        t[i] = s.size() == 1 ? s.at(0).unicode() : char16_t(i);
    }
    return t;
}

const Table &table(int codePage)
{
    // fromCharset gives 0 for charsets it does not list, and that result can be passed straight in
    // here.
    if (codePage == 1252 || codePage <= 0) {
        static const Table t1252 = build1252();
        return t1252;
    }
    static QMutex mutex;
    // Map entries do not move when others are added, so a reference stays valid after the lock is
    // released.
    static std::map<int, Table> others;
    QMutexLocker lock(&mutex);
    auto it = others.find(codePage);
    if (it == others.end())
        it = others.emplace(codePage, build(codePage)).first;
    return it->second;
}

int fromCharset(int charset)
{
    switch (charset) {
    case 238: return 1250;
    case 204: return 1251;
    case 161: return 1253;
    case 162: return 1254;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 163: return 1258;
    case 222: return 874;
    default: return 0;
    }
}

int encode1252(char16_t c)
{
    const char b = VWin1252::EncodeChar(QChar(c));
    // A question mark counts as failure unless it was the character asked for. The cast through
    // uchar keeps high bytes positive: 0xE9 gives 233, not -23.
    return b == '?' && c != u'?' ? -1 : int(uchar(b));
}

} // namespace VEditorCodePage
