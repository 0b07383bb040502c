/*
 * Parses, edits and writes connection strings as an ordered list of pairs whose keys are compared
 * without regard to case. SetText accepts a bare path or pairs separated by semicolons, and
 * GetText writes the list back, quoting where ReadValue would otherwise read something else. The
 * provider decides how the pairs are understood: names for display and equality follow different
 * rules for a file database and for a server. The registry methods store and load the same text
 * form.
 */
#include "VdbConnectionString.h"
#include "VdbDatabase.h"
#include "VdbSettings_p.h"
#include "VRegistry.h"

#include <QFileInfo>
#include <QDir>

const char *const VdbConnectionString::s_lpszMSJetExtension = "db";
const char *const VdbConnectionString::s_lpszMSJetFileDialogFilter = "Database (*.db);;Tutti i file (*)";
const char *const VdbConnectionString::s_lpszFileProvider = "SQLite";
const char *const VdbConnectionString::s_lpszServerProvider = "PostgreSQL";

VdbConnectionString::VdbConnectionString(const QString &text)
{
    SetText(text);
}

VdbConnectionString::VdbConnectionString(const VdbDatabase &database)
{
    SetText(database.GetName());
}

void VdbConnectionString::SetText(const QString &text)
{
    m_items.clear();
    const QString t = text.trimmed();
    if (t.isEmpty())
        return;
    // Without an equals sign the whole text is one data source, semicolons included. A path that
    // contains "=" has to be written as a pair: "Data Source=/a=b.db" gives "/a=b.db", because
    // only the first "=" ends the key.
    if (!t.contains(QLatin1Char('='))) {
        // A plain path or ":memory:".
        SetValue(QStringLiteral("Provider"), QString::fromLatin1(s_lpszFileProvider));
        SetValue(QStringLiteral("Data Source"), t);
        return;
    }
    qsizetype at = 0;
    while (at < t.size()) {
        const qsizetype eq = t.indexOf(QLatin1Char('='), at);
        const qsizetype semi = t.indexOf(QLatin1Char(';'), at);
        // In "abc;Provider=SQLite" the semicolon at 3 comes before the "=" at 12, so "abc" is
        // skipped and reading resumes at 4. Without this the key would become "abc;Provider".
        if (eq < 0 || (semi >= 0 && semi < eq)) {
            // A piece without "=" holds no pair.
            at = semi < 0 ? t.size() : semi + 1;
            continue;
        }
        const QString key = t.mid(at, eq - at).trimmed();
        QString value;
        // The value is read even when the key turns out empty, because this call is what moves the
        // position on.
        at = ReadValue(t, eq + 1, value);
        if (!key.isEmpty())
            SetValue(key, value);
    }
}

// A value begins after "=" and blanks. Quoted ("..." with each quote inside
// doubled), it ends at its closing quote, and what follows up to the next ";"
// is left out; otherwise it ends at the next ";" and loses its outer blanks.
// A quote that is never closed is a character of the value like any other:
// it must not carry the pairs behind it (a password among them) into the value.
qsizetype VdbConnectionString::ReadValue(const QString &text, qsizetype at, QString &value)
{
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    if (at < text.size() && text.at(at) == QLatin1Char('"')) {
        QString quoted;
        // The text "a""b";X=1 yields a"b: the quotes at 2 and 3 count as one character, the quote
        // at 5 closes the value, and the returned position is 7, at the X.
        for (qsizetype i = at + 1; i < text.size(); ++i) {
            if (text.at(i) != QLatin1Char('"')) {
                quoted += text.at(i);
            } else if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                quoted += QLatin1Char('"');
                ++i;
            } else {
                value = quoted;
                const qsizetype semi = text.indexOf(QLatin1Char(';'), i + 1);
                return semi < 0 ? text.size() : semi + 1;
            }
        }
    }
    // Reached for a plain value and for a quote that is never closed. The loop moved only its own
    // index, so reading starts again at the opening quote and the collected text is dropped:
    // "ab;X=1 gives "ab, and X stays a pair of its own.
    const qsizetype semi = text.indexOf(QLatin1Char(';'), at);
    value = text.mid(at, (semi < 0 ? text.size() : semi) - at).trimmed();
    return semi < 0 ? text.size() : semi + 1;
}

QString VdbConnectionString::QuoteValue(const QString &value)
{
    // These are the cases ReadValue would change in a bare value: a semicolon ends it, a quote may
    // open a quoted form, and outer blanks are trimmed. The empty test must come before front and
    // back, which need at least one character.
    const bool plain = !value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('"'))
        && (value.isEmpty() || (!value.front().isSpace() && !value.back().isSpace()));
    if (plain)
        return value;
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void VdbConnectionString::RemoveValue(const QString &key)
{
    m_items.removeIf([&](const QPair<QString, QString> &kv) { return kv.first.compare(key, Qt::CaseInsensitive) == 0; });
}

QString VdbConnectionString::GetText() const
{
    QStringList parts;
    for (const auto &kv : m_items)
        parts << kv.first + QLatin1Char('=') + QuoteValue(kv.second);
    return parts.join(QLatin1Char(';'));
}

QString VdbConnectionString::GetShowText() const
{
    if (IsProviderMSJet())
        return QDir::toNativeSeparators(GetDataSource());
    const QString catalog = GetInitialCatalog();
    return catalog.isEmpty() ? GetDataSource() : GetDataSource() + QStringLiteral(" - ") + catalog;
}

QString VdbConnectionString::GetUserText(bool english) const
{
    if (IsProviderMSJet())
        return GetShowText();
    const QString source = GetDataSource();
    // An empty source or one that begins with a slash, a socket directory for PostgreSQL, is shown
    // as the local server and without a port. Otherwise the port is added only when it is set and
    // differs from the default 5432, as in db1:5433.
    QString server = source;
    if (source.isEmpty() || source.startsWith(QLatin1Char('/')))
        server = english ? QStringLiteral("local server") : QStringLiteral("server locale");
    else if (GetPort() > 0 && GetPort() != 5432)
        server += QStringLiteral(":%1").arg(GetPort());
    const QString catalog = GetInitialCatalog();
    // Both names are filled in by one arg call, so a "%1" or "%2" inside the catalogue name is not
    // replaced in turn.
    return catalog.isEmpty() ? server : QStringLiteral("\"%1\" (%2)").arg(catalog, server);
}

QString VdbConnectionString::GetShowName() const
{
    if (IsProviderMSJet()) {
        // Only the last extension is cut, so a.b.db shows as a.b. A name such as .db leaves
        // nothing, and the full path is shown instead.
        const QString name = QFileInfo(GetDataSource()).completeBaseName();
        return name.isEmpty() ? GetShowText() : name;
    }
    const QString catalog = GetInitialCatalog();
    return catalog.isEmpty() ? GetDataSource() : catalog;
}

bool VdbConnectionString::IsProviderMSJet() const
{
    // A missing provider counts as a file database, and so does any provider name that begins with
    // Microsoft.Jet, whatever follows.
    const QString p = GetProvider();
    return p.isEmpty() || p.compare(QLatin1String(s_lpszFileProvider), Qt::CaseInsensitive) == 0
        || p.startsWith(QLatin1String("Microsoft.Jet"), Qt::CaseInsensitive);
}

bool VdbConnectionString::IsProviderPostgreSQL() const
{
    const QString p = GetProvider();
    return p.compare(QLatin1String(s_lpszServerProvider), Qt::CaseInsensitive) == 0
        || p.compare(QLatin1String("QPSQL"), Qt::CaseInsensitive) == 0;
}

QString VdbConnectionString::GetUserId() const
{
    const QString user = Value(QStringLiteral("User ID"));
    return user.isEmpty() ? Value(QStringLiteral("UID")) : user;
}

QString VdbConnectionString::TakePassword()
{
    QString password;
    // Password wins over Pwd when both are filled. Both keys are removed in either case, so a
    // later GetText writes neither.
    for (const QString &key : {QStringLiteral("Password"), QStringLiteral("Pwd")}) {
        const QString v = Value(key);
        if (!v.isEmpty() && password.isEmpty())
            password = v;
        RemoveValue(key);
    }
    return password;
}

void VdbConnectionString::SetProviderMSJet()
{
    SetValue(QStringLiteral("Provider"), QString::fromLatin1(s_lpszFileProvider));
}

bool VdbConnectionString::IsModeReadOnly() const
{
    const int mode = GetMode();
    // The two low bits decide: modes 1 and 17 are read-only, 2 and 3 are not, and neither is 0.
    return mode != 0 && (mode & 3) == 1;
}

QString VdbConnectionString::Value(const QString &key) const
{
    for (const auto &kv : m_items)
        if (kv.first.compare(key, Qt::CaseInsensitive) == 0)
            return kv.second;
    return {};
}

void VdbConnectionString::SetValue(const QString &key, const QString &value)
{
    // A key already present keeps its place and spelling and takes the new value, so a key
    // repeated in a parsed text ends with its last value.
    for (auto &kv : m_items) {
        if (kv.first.compare(key, Qt::CaseInsensitive) == 0) {
            kv.second = value;
            return;
        }
    }
    m_items.append({key, value});
}

bool VdbConnectionString::ReadFromRegistry(const QString &section)
{
    auto s = vdb_p::settings();
    const QString text = s->value(section + QStringLiteral("/ConnectionString")).toString();
    // Returning here leaves the current pairs as they were; SetText would have cleared them.
    if (text.isEmpty())
        return false;
    SetText(text);
    return true;
}

void VdbConnectionString::WriteToRegistry(const QString &section) const
{
    auto s = vdb_p::settings();
    s->setValue(section + QStringLiteral("/ConnectionString"), GetText());
    VRegistry::Sync(*s); // whole or not at all, also on a full disk
}

static QString sameFileKey(const QString &path)
{
    // These two are not paths on disk; made absolute, they would depend on the current directory.
    if (path.isEmpty() || path == QLatin1String(":memory:"))
        return path;
    const QFileInfo fi(path);
    // Resolves symbolic links, so two routes to one file give the same key. The result is empty
    // for a file that does not exist, and then the cleaned absolute path is used.
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : canonical;
}

bool VdbConnectionString::operator==(const VdbConnectionString &other) const
{
    if (IsProviderMSJet() != other.IsProviderMSJet())
        return false;
    if (IsProviderMSJet())
        return sameFileKey(GetDataSource()) == sameFileKey(other.GetDataSource());
    if (IsProviderPostgreSQL() != other.IsProviderPostgreSQL())
        return false;
    if (IsProviderPostgreSQL()) {
        // The server's names of databases and logins keep their case.
        const auto port = [](const VdbConnectionString &cs) { return cs.GetPort() > 0 ? cs.GetPort() : 5432; };
        // A port left out equals 5432. The login is part of the identity, so the same database
        // under two users compares as different.
        return GetDataSource().compare(other.GetDataSource(), Qt::CaseInsensitive) == 0 && port(*this) == port(other)
            && GetInitialCatalog() == other.GetInitialCatalog() && GetUserId() == other.GetUserId();
    }
    // For other providers only source and catalogue count, both without regard to case; provider
    // name, port and user are not compared.
    return GetDataSource().compare(other.GetDataSource(), Qt::CaseInsensitive) == 0
        && GetInitialCatalog().compare(other.GetInitialCatalog(), Qt::CaseInsensitive) == 0;
}
