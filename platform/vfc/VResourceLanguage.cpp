/*
 * Looks up texts by module and id in tables parsed from Qt resources. LoadString and HasString go
 * through Lookup to one shared Tables object, which parses a module's files at its first lookup
 * and keeps the result. Each entry holds both languages and the current one is a process-wide
 * atomic read at each LoadString, so a switch needs no reload.
 */
#include "VResourceLanguage.h"
#include "VPrompt.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <atomic>

namespace {

std::atomic<int> s_language{VResourceLanguage::Italian};

struct Texts {
    QString italian;
    QString english;
};

QString unescape(QStringView s)
{
    // Most texts have no escape: copied whole, and the others a stretch
    // between escapes at a time (a table is read at a program's first
    // message, often inside a call that is timed).
    qsizetype from = s.indexOf(u'\\');
    if (from < 0)
        return s.toString();
    QString out;
    out.reserve(s.size());
    qsizetype done = 0;
    // For a\tb the stretch "a" is copied, a tab is appended, done becomes 3 and the append after
    // the loop adds "b". Searching on from done steps over the escaped character, so the second
    // backslash of a pair does not open an escape of its own. A lone backslash at the very end
    // stops the loop and is kept as it stands.
    for (; from >= 0 && from + 1 < s.size(); from = s.indexOf(u'\\', done)) {
        out.append(s.sliced(done, from - done));
        const QChar n = s[from + 1];
        out.append(n == u'n' ? QChar(u'\n') : n == u'r' ? QChar(u'\r') : n == u't' ? QChar(u'\t') : n);
        done = from + 2;
    }
    out.append(s.sliced(done));
    return out;
}

void parseTable(const QString &path, QHash<int, Texts> &table)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "string table not readable:" << path;
        return;
    }
    const QString all = QString::fromUtf8(file.readAll());
    int lineNo = 0;
    for (QStringView line : QStringView(all).split(u'\n')) {
        ++lineNo;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        // Columns are split before unescaping, so a tab within a text must be written as an
        // escape.
        const auto cols = line.split(u'\t');
        bool ok = false;
        const int id = cols.value(0).trimmed().toInt(&ok);
        if (!ok || cols.size() < 2) {
            qWarning().noquote() << QStringLiteral("%1:%2: not \"id<TAB>Italian<TAB>English\"").arg(path).arg(lineNo);
            continue;
        }
        if (table.contains(id))
            qWarning().noquote() << QStringLiteral("%1:%2: id %3 given twice").arg(path).arg(lineNo).arg(id);
        // A repeated id is still stored: the later line wins, also across a module's files, which
        // load reads in name order.
        table.insert(id, {unescape(cols.at(1)), cols.size() > 2 ? unescape(cols.at(2)) : QString()});
    }
}

// Tables are read once per module, on first use, from the resources that
// vfc carries.
class Tables {
public:
    static Tables &instance()
    {
        static Tables t;
        return t;
    }
    QString find(const QString &module, int id, VResourceLanguage::Language language)
    {
        // Held during the load too, so that two threads asking first for one module parse it once.
        QMutexLocker lock(&m_mutex);
        auto it = m_modules.find(module);
        // A module without tables is kept as an empty one, so its folder is searched only once.
        if (it == m_modules.end())
            it = m_modules.insert(module, load(module));
        const auto text = it->constFind(id);
        if (text == it->constEnd())
            return QString();
        if (language == VResourceLanguage::English && !text->english.isEmpty())
            return text->english;
        // Never null for a known id, even when the text is empty.
        return text->italian.isNull() ? QStringLiteral("") : text->italian;
    }

private:
    static QHash<int, Texts> load(const QString &module)
    {
        QHash<int, Texts> table;
        const QDir dir(QStringLiteral(":/strings/") + module);
        const QStringList files = dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
        for (const QString &f : files)
            parseTable(dir.filePath(f), table);
        return table;
    }
    QMutex m_mutex;
    QHash<QString, QHash<int, Texts>> m_modules;
};

} // namespace

VResourceLanguage::VResourceLanguage(QString module)
    : m_module(std::move(module))
{
}

QString VResourceLanguage::Lookup(const QString &module, int id, Language language)
{
    return Tables::instance().find(module, id, language);
}

QString VResourceLanguage::LoadString(int id, const QString &defaultText) const
{
    const QString text = Lookup(m_module, id, GetLanguage());
    // Null means an unknown id; a known text that is empty comes back empty, not as defaultText.
    return text.isNull() ? defaultText : text;
}

bool VResourceLanguage::HasString(int id) const
{
    // Asking in one language is enough: find answers non-null for a known id in either.
    return !Lookup(m_module, id, Italian).isNull();
}

int VResourceLanguage::MessageBoxId(int id, unsigned type, int helpId) const
{
    return MessageBox(LoadString(id, QStringLiteral("#%1").arg(id)), type, helpId);
}

int VResourceLanguage::MessageBox(const QString &text, unsigned type, int helpId)
{
    return VPrompt::Current().MessageBox(text, type, helpId);
}

VResourceLanguage::Language VResourceLanguage::GetLanguage()
{
    return Language(s_language.load());
}

void VResourceLanguage::SetLanguage(Language language)
{
    s_language.store(language);
}

VResourceLanguage::Language VResourceLanguage::LanguageFromName(const QString &name)
{
    const QString n = name.trimmed();
    // The prefix test takes names such as en_US; "1" is the value of English in the enum.
    if (n.compare(QLatin1String("English"), Qt::CaseInsensitive) == 0
        || n.compare(QLatin1String("Inglese"), Qt::CaseInsensitive) == 0
        || n.startsWith(QLatin1String("en"), Qt::CaseInsensitive) || n == QLatin1String("1"))
        return English;
    return Italian;
}
