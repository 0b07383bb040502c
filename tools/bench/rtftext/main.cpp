// Extracts the plain text of N short RTF descriptions (default 100,000), one
// or two paragraphs each as a price list holds them, written the way a word
// processor writes them (font and colour tables, formats, accented letters),
// and prints MB of RTF per second and descriptions per second.
#include "VEditorRtfToText.h"

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// Processor time of the calling thread alone, so waiting for a processor does not count. Only the
// difference between two calls means anything.
double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Draws random words until their summed length reaches a target, wrapping some in a group of their
// own so that the formatting ends with the word.
QByteArray paragraph(QRandomGenerator &rng)
{
    // The accented letters are hex escapes in code page 1252, which the header in makeDescriptions
    // declares; \{ and \} are literal braces, not groups.
    static const char *const words[] = {
        "Muratura", "di", "mattoni", "pieni", "forati", "in", "malta", "cementizia", "spessore", "cm",
        "Intonaco", "civile", "per", "interni", "esterni", "Pavimento", "gres", "porcellanato", "posato",
        "colla", "Fornitura", "posa", "opera", "tubazione", "PVC", "diametro", "mm", "compreso", "ogni",
        "onere", "magistero", "Calcestruzzo", "classe", "resistenza", "armato", "Scavo", "sezione",
        "obbligata", "terreno", "qualsiasi", "natura", "Tinteggiatura", "pareti", "soffitti", "idropittura",
        "lavabile", "due", "mani", "Serramento", "alluminio", "vetrocamera", "finestra", "porta", "legno",
        "qualit\\'e0", "perch\\'e9", "\\'e8", "pi\\'f9", "\\'80/m\\'b2", "\\{legge\\}D.Lgs. 81/2008\\{fine legge\\}"};
    const int count = int(sizeof words / sizeof *words);
    QByteArray p = "\\pard\\plain \\s0\\ql\\sa120\\f0\\fs20 ";
    // bounded(160) gives 0 to 159, so the target is 60 to 219; the last word may carry the
    // paragraph past it.
    const int target = 60 + int(rng.bounded(160));
    int length = 0;
    while (length < target) {
        // Of twelve equally likely values one makes bold and one italic, so about one word in six
        // is in a group.
        const int style = int(rng.bounded(12));
        const char *w = words[rng.bounded(count)];
        if (style == 0)
            p += "{\\b ", p += w, p += "}";
        else if (style == 1)
            p += "{\\i\\cf1 ", p += w, p += "}";
        else
            p += w;
        p += ' ';
        // Counts the word as written in RTF, without its formatting group: "qualit\'e0" adds 10 +
        // 1, though it reads as 7 letters.
        length += int(qstrlen(w)) + 1;
    }
    p += "\\par\n";
    return p;
}

QList<QByteArray> makeDescriptions(long n)
{
    // The fixed seed gives the same descriptions for the same n, so runs can be compared.
    QRandomGenerator rng(4711);
    QList<QByteArray> out;
    out.reserve(n);
    for (long i = 0; i < n; ++i) {
        QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                         "{\\f1\\froman\\fprq2\\fcharset0 Times New Roman;}}\n"
                         "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}\n"
                         "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\n";
        rtf += paragraph(rng);
        if (rng.bounded(2) == 0)
            rtf += paragraph(rng);
        rtf += "}\n";
        out.append(rtf);
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    const long n = argc > 1 ? std::atol(argv[1]) : 100000;
    // atol gives 0 for text that is not a number, which ends here too.
    if (n <= 0) {
        std::fprintf(stderr, "usage: bench_rtftext [descriptions]\n");
        return 2;
    }
    // Everything is built before the clock starts, so only the extraction is timed.
    const QList<QByteArray> descriptions = makeDescriptions(n);
    qint64 bytes = 0;
    for (const QByteArray &d : descriptions)
        bytes += d.size();

    qint64 chars = 0;
    const double start = cpuSeconds();
    for (const QByteArray &d : descriptions)
        chars += VEditorRtfToText(d, -1, 1).size();
    // The floor of a nanosecond keeps the divisions below from dividing by zero.
    const double seconds = qMax(cpuSeconds() - start, 1e-9);

    if (chars <= 0) {
        std::fprintf(stderr, "no text extracted\n");
        return 1;
    }
    // MB here are millions of bytes of RTF source, not of extracted text.
    std::printf("rtftext: %ld descriptions, %.1f MB of RTF, %lld characters of text in %.3f s: "
                "%.1f MB/s, %.0f descriptions/s\n",
                n, double(bytes) / 1e6, static_cast<long long>(chars), seconds, double(bytes) / 1e6 / seconds,
                double(n) / seconds);
    return 0;
}
