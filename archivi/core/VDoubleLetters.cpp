/*
 * Writes a number out in words in four languages. VDoubleLettersMultiLanguage turns the value into
 * plain figures with the pattern's decimals, splits them at the comma and gives the integer part
 * to Speller, while the decimals stay figures behind a slash. Speller walks the figures in groups
 * of three from the right and puts each word in front of the text built so far, so a joining rule
 * can look at what follows the word. The word tables are read by position, which ties their order
 * to the arithmetic in spellGroups.
 */
#include "VDoubleLetters.h"

#include "VNumber.h"
#include "VNumberCreate.h"
#include "VNumberInfo.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// These values are the language codes callers pass. Speller also keeps an unlisted code such as 7
// as it is: it selects the Italian words but matches none of the language tests.
enum Lang { Italian = 0, English = 1, French = 2, German = 3 };

// Units are indexed by value from 0 to 19. The first entry of tens is empty, so a tens digit of 0
// adds nothing. Groups are pairs, the plural at the even index and the singular right after it.
struct Words {
    std::array<const char16_t *, 20> units;
    std::array<const char16_t *, 10> tens; // [1] is the hundred word
    std::array<const char16_t *, 6> groups; // thousand pl/sg, million pl/sg, billion pl/sg
};

const Words kItalian = {
    {u"zero", u"un", u"due", u"tre", u"quattro", u"cinque", u"sei", u"sette", u"otto", u"nove", u"dieci",
     u"undici", u"dodici", u"tredici", u"quattordici", u"quindici", u"sedici", u"diciassette", u"diciotto",
     u"diciannove"},
    {u"", u"cento", u"venti", u"trenta", u"quaranta", u"cinquanta", u"sessanta", u"settanta", u"ottanta",
     u"novanta"},
    {u"mila", u"mille", u"milioni", u"milione", u"miliardi", u"miliardo"}};

// Each word other than the empty entry starts with "~"; the vowel test for the hundreds counts on
// that and looks at the second character.
const Words kItalianMarks = {
    {u"~ze~ro", u"~un", u"~due", u"~tre", u"~quat~tro", u"~cin~que", u"~sei", u"~set~te", u"~ot~to",
     u"~no~ve", u"~die~ci", u"~un~di~ci", u"~do~di~ci", u"~tre~di~ci", u"~quat~tor~di~ci", u"~quin~di~ci",
     u"~se~di~ci", u"~di~cias~set~te", u"~di~ciot~to", u"~di~cian~no~ve"},
    {u"", u"~cen~to", u"~ven~ti", u"~tren~ta", u"~qua~ran~ta", u"~cin~quan~ta", u"~ses~san~ta",
     u"~set~tan~ta", u"~ot~tan~ta", u"~no~van~ta"},
    {u"~mi~la", u"~mil~le", u"~mi~lio~ni", u"~mi~lio~ne", u"~mi~liar~di", u"~mi~liar~do"}};

const Words kEnglish = {
    {u"zero", u"one", u"two", u"three", u"four", u"five", u"six", u"seven", u"eight", u"nine", u"ten",
     u"eleven", u"twelve", u"thirteen", u"fourteen", u"fifteen", u"sixteen", u"seventeen", u"eighteen",
     u"nineteen"},
    {u"", u"hundred", u"twenty", u"thirty", u"forty", u"fifty", u"sixty", u"seventy", u"eighty", u"ninety"},
    {u"thousand", u"onethousand", u"millions", u"million", u"billions", u"billion"}};

const Words kFrench = {
    {u"zero", u"un", u"deux", u"trois", u"quatre", u"cinq", u"six", u"sept", u"huit", u"neuf", u"dix",
     u"onze", u"douze", u"treize", u"quatorze", u"quinze", u"seize", u"dixsept", u"dixhuit", u"dixneuf"},
    {u"", u"cent", u"vingt", u"trente", u"quarante", u"cinquante", u"soixante", u"soixantedix",
     u"quatrevingts", u"quatrevingtdix"},
    {u"mille", u"mille", u"million", u"million", u"milliard", u"milliard"}};

const Words kGerman = {
    {u"null", u"ein", u"zwei", u"drei", u"vier", u"fünf", u"sechs", u"sieben", u"acht", u"neun", u"zehn",
     u"elf", u"zwölf", u"dreizehn", u"vierzehn", u"fünfzehn", u"sechzehn", u"siebzehn", u"achtzehn",
     u"neunzehn"},
    {u"", u"hundert", u"zwanzig", u"dreißig", u"vierzig", u"fünfzig", u"sechzig", u"siebzig", u"achtzig",
     u"neunzig"},
    {u"tausend", u"tausend", u"millionen", u"million", u"milliarden", u"milliarde"}};

QString w(const char16_t *s)
{
    return QString::fromUtf16(s);
}

// Drops a final letter where two words join. An empty text stays empty, which happens when the
// tens digit is 0 or the unit word was suppressed.
QString chopped(QString s)
{
    if (!s.isEmpty())
        s.chop(1);
    return s;
}

class Speller {
public:
    Speller(int language, bool marks)
        : m_lang(language), m_marks(marks),
          m_words(language == English ? kEnglish
                  : language == French ? kFrench
                  : language == German ? kGerman
                  : marks ? kItalianMarks
                          : kItalian)
    {
    }

    // digits: the integer figures. lead: its first digit is the number's
    // first; unitsReal: its last group is the number's units group (not one
    // followed by a group word of a higher part).
    QString spell(const QString &digits, bool lead, bool unitsReal) const
    {
        // The tables stop at billions: above them the higher part is spelt
        // as a number of its own and counted in billions.
        if (digits.size() > 12) {
            // For 1000000000000 the higher part is "1000" and the lower nine figures are zeros,
            // which gives "mille" + "miliardi" and nothing more. The lower part is spelt with lead
            // false, so its leading zeros stay silent.
            const QString high = digits.left(digits.size() - 9);
            const QString low = digits.right(9);
            // The higher part is at least a thousand: always the plural word.
            return spell(high, lead, false) + w(m_words.groups[4]) + spell(low, false, unitsReal);
        }
        return spellGroups(digits, lead, unitsReal);
    }

private:
    // The grouping walk from the right, each word put in front of the text.
    QString spellGroups(const QString &n, bool lead, bool unitsReal) const
    {
        QString text;
        const qsizetype len = n.size();
        int m = 0;
        // Here t is the place of the group's units digit and m the number of the group. For "1234"
        // the first turn covers "234" at t = 3, the second only "1" at t = 0, where the tens and
        // hundreds digits are missing.
        for (qsizetype t = len - 1; t >= 0; t -= 3, ++m) {
            const int u = n.at(t).digitValue();
            const bool hasTens = t >= 1;
            const bool hasHundreds = t >= 2;
            const int d = hasTens ? n.at(t - 1).digitValue() : 0;
            const int h = hasHundreds ? n.at(t - 2).digitValue() : 0;
            const bool unitsGroup = m == 0 && unitsReal;
            const bool leftmostUnit = lead && t == 0;
            bool suppressUnits = false;

            // a. group word
            if (m >= 1 && !(hasHundreds && u == 0 && d == 0 && h == 0)) {
                // At most 12 figures arrive here, so m is 1 to 3 and the pair is 0 for thousands,
                // 1 for millions and 2 for billions. A middle group of "000" gets no group word.
                const int pair = (m - 1) % 3;
                int index = pair * 2;
                // The singular is for a group worth exactly 1. For thousands its word already
                // includes the one, so 1000 is "mille"; a million keeps its unit and becomes
                // "unmilione". With 21000 the tens digit is 2, so the plural stays: "ventunmila".
                if (u == 1 && (leftmostUnit || (d == 0 && h == 0))) {
                    ++index;
                    suppressUnits = pair == 0;
                }
                text.prepend(w(m_words.groups[size_t(index)]));
            }
            if (hasTens && d == 1) {
                // b. teens
                text.prepend(w(m_words.units[size_t(10 + u)]));
            } else {
                // c. units
                QString unitWord;
                // A zero is spoken only as the first figure of the whole number, so 0 gives "zero"
                // and the last figure of 20 gives nothing.
                if (!(u == 0 && !leftmostUnit) && !suppressUnits) {
                    unitWord = w(m_words.units[size_t(u)]);
                    // Only the end of the number takes the full "uno": 21 is "ventuno", but 21000
                    // has "un" before "mila".
                    if (u == 1 && m_lang == Italian && unitsGroup)
                        unitWord += u'o';
                    // The ending is "eins" at the end of the number and "eine" before a group
                    // word, as in "einemillion". The tens step below may take the letter off
                    // again.
                    if (u == 1 && m_lang == German)
                        unitWord += unitsGroup ? u's' : u'e';
                    // German says the unit before the tens, so its unit word waits until the tens
                    // word is known.
                    if (m_lang != German)
                        text.prepend(unitWord);
                }
                // d. tens
                if (hasTens) {
                    QString tens = w(m_words.tens[size_t(d)]);
                    if (m_lang == German) {
                        // 21 turns "eins" into "ein" and gives "einundzwanzig"; 101 has no tens
                        // and keeps "hunderteins"; 101000 loses the "e" and gives
                        // "hunderteintausend".
                        if (u == 1 && (d != 0 || !unitsGroup))
                            unitWord = chopped(unitWord);
                        if (d != 0 && u != 0)
                            unitWord += QStringLiteral("und");
                        text.prepend(unitWord + tens);
                    } else {
                        // The tens lose their last vowel before "uno" and "otto": "venti" gives
                        // "ventuno" and "ventotto".
                        if (m_lang == Italian && (u == 1 || u == 8))
                            tens = chopped(tens);
                        text.prepend(tens);
                    }
                } else if (m_lang == German) {
                    text.prepend(unitWord);
                }
            }
            // e. hundreds
            if (hasHundreds && h > 0) {
                QString hundred = w(m_words.tens[1]);
                if (m_lang == Italian) {
                    // "cento" loses its "o" before another "o": 108 is "centotto" and 180
                    // "centottanta", while 101 stays "centouno".
                    const bool vowel = m_marks ? text.size() > 1 && text.at(1) == u'o' : text.startsWith(u'o');
                    if (vowel)
                        hundred = chopped(hundred);
                }
                // Only English speaks the one of a single hundred, "onehundred"; the other
                // languages use the hundred word alone.
                if (m_lang == English && h == 1)
                    hundred.prepend(w(m_words.units[1]));
                text.prepend(hundred);
                if (h != 1)
                    text.prepend(w(m_words.units[size_t(h)]));
            }
        }
        return text;
    }

    // Kept unchanged even when it is no known code, because the joining rules compare against it.
    int m_lang;
    bool m_marks;
    const Words &m_words;
};

int languageOf(const QString &name)
{
    if (name.compare(QLatin1String("Tedesco"), Qt::CaseInsensitive) == 0)
        return German;
    if (name.compare(QLatin1String("Inglese"), Qt::CaseInsensitive) == 0)
        return English;
    if (name.compare(QLatin1String("Francese"), Qt::CaseInsensitive) == 0)
        return French;
    return Italian;
}

} // namespace

QString VDoubleLettersMultiLanguage(double value, const QString &pattern, unsigned char language, int syllableMarks)
{
    // Infinity and NaN have no figures to spell, so the text is empty.
    if (!std::isfinite(value))
        return QString();
    VNumberInfo info;
    VNumberGetInfo(value, pattern, info);
    const long decimals = qBound(0L, info.digits, 30L);
    // Plain figures: the pattern's decimals, no thousands separator.
    const QString figures = VNumber(std::fabs(value), VNumberNumber(decimals, 0));
    // "1234,50" splits into "1234" and "50". Without a comma there are no decimals, and the slash
    // is left out too.
    const qsizetype comma = figures.indexOf(u',');
    const QString integer = comma < 0 ? figures : figures.left(comma);
    const QString fraction = comma < 0 ? QString() : figures.mid(comma + 1);

    QString result;
    // A value that rounds to zero is written without the minus word: "meno
    // zero" is not an amount.
    const bool zero = std::none_of(figures.cbegin(), figures.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    // The figures come from the absolute value, so the sign has to be taken from the value itself.
    if (value < 0 && !zero)
        result = syllableMarks ? QStringLiteral("~me~no") : QStringLiteral("meno");
    if (!integer.isEmpty())
        result += Speller(language, syllableMarks != 0).spell(integer, true, true);
    if (!fraction.isEmpty())
        result += u'/' + fraction;
    return result;
}

QString VDoubleLetters(double value, const QString &pattern, int syllableMarks)
{
    return VDoubleLettersMultiLanguage(value, pattern, Italian, syllableMarks);
}

QString VDoubleLetters(double value, const QString &pattern, const QStringList *languages, int syllableMarks)
{
    if (!languages || languages->isEmpty())
        return VDoubleLetters(value, pattern, syllableMarks);
    QStringList texts;
    // The texts keep the order of the list, and a repeated name repeats its text. With a
    // two-decimal pattern, 2 in "Italiano" and "Inglese" gives "due/00" and then "two/00".
    for (const QString &name : *languages)
        texts.append(VDoubleLettersMultiLanguage(value, pattern, (unsigned char)languageOf(name), syllableMarks));
    return texts.join(QStringLiteral("\r\n"));
}
