#pragma once
// What the generation tests share: the demo banks behind an application,
// a copy of a demo exchange file to run on, and small readers of the job
// database.
#include "../DemoBanks.h"

#include "VdbDatabase.h"
#include "VWin1252.h"

#include <QFile>
#include <QSqlQuery>
#include <QVariant>

namespace fixture {

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

inline QByteArray crlf(std::initializer_list<QByteArray> lines)
{
    QByteArray out;
    for (const QByteArray &l : lines)
        out += l + "\r\n";
    return out;
}

// A copy of a demo file to work on (the generations rewrite theirs).
inline QString copyOf(const DemoBanks &banks, const QString &source, const QString &name)
{
    const QString target = banks.path(name);
    QFile::remove(target);
    QFile::copy(source, target);
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

// One number from the job database.
inline qlonglong scalar(DemoBanks &banks, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q = banks.app->GetOwnDatabase().Query(sql, values);
    return q.next() ? q.value(0).toLongLong() : -1;
}

// The lines of a CR LF text.
inline QList<QByteArray> lines(const QByteArray &bytes)
{
    QList<QByteArray> out = bytes.split('\n');
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    for (QByteArray &l : out)
        if (l.endsWith('\r'))
            l.chop(1);
    return out;
}

} // namespace fixture

namespace fixture {

// An article item of an assignment text: bank|article|table|parts|L|W|H|formula|format.
inline QString art(int bank, long article, int table, const QString &parti, const QString &formula = {})
{
    const auto f = [](const QString &s) { return s.isEmpty() ? QStringLiteral(" ") : s; };
    return QStringLiteral("%1|%2|%3|%4| | | |%5|#.##0,00").arg(bank).arg(article).arg(table).arg(f(parti), f(formula));
}

inline QString artText(const QStringList &items, int inherit)
{
    QString s = QStringLiteral("[1!A!%1!").arg(inherit);
    for (const QString &i : items)
        s += QChar(0x00A7) + i;
    return items.isEmpty() && inherit ? QString() : s;
}

// One element of a measurement exchange file.
struct Elem {
    QString key;
    QString id;
    QString name = QStringLiteral("Muro di base: Generico");
    QString family = QStringLiteral("Muro di base");
    QList<QPair<QString, QString>> cats{{QStringLiteral("-2000011"), QStringLiteral("Muri")}};
    QString level = QStringLiteral("311");
    QString creation = QStringLiteral("1");
    QString demolition;
    QString workset = QStringLiteral("W1");
    QList<QPair<QString, QString>> params;
    QString flagA = QStringLiteral("FALSE");
    QString flagB = QStringLiteral("FALSE");
    QString own;
    QString typeKey = QStringLiteral("T1");
    QString typeName = QStringLiteral("Generico");
    QString typeText;
};

// The measurement layout: levels, phases, elements, "0", worksets,
// project parameters (one, "Lotto", id 1001) and the document line.
inline QByteArray cmpCntFile(const QList<Elem> &elems)
{
    QStringList l{QStringLiteral("1"), QStringLiteral("311"), QStringLiteral("Livello 0"), QStringLiteral("0.000000"),
                  QStringLiteral("3.000000"), QStringLiteral("1"), QStringLiteral("312"), QStringLiteral("livello 0"),
                  QStringLiteral("3.000000"), QStringLiteral("6.000000"), QStringLiteral("0"),
                  QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("Esistente"), QStringLiteral("0")};
    for (const Elem &e : elems) {
        l << QStringLiteral("1") << e.key << e.id << e.name << e.family;
        for (const auto &c : e.cats)
            l << QStringLiteral("1") << c.first << c.second;
        l << QStringLiteral("0") << e.level << e.creation << e.demolition << e.workset;
        for (const auto &p : e.params)
            l << QStringLiteral("1") << p.first << p.second;
        l << QStringLiteral("0") << e.flagA << e.flagB << e.own << e.typeKey << e.typeName << e.typeText;
    }
    l << QStringLiteral("0") << QStringLiteral("1") << QStringLiteral("W1") << QStringLiteral("0") << QStringLiteral("Strutture")
      << QStringLiteral("0") << QStringLiteral("1") << QStringLiteral("1001") << QStringLiteral("Lotto") << QStringLiteral("2")
      << QStringLiteral("Lotto A") << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("Modello.rvt");
    QByteArray out;
    for (const QString &s : l)
        out += VWin1252::Encode(s) + "\r\n";
    return out;
}

} // namespace fixture

#include "VPrompt.h"

namespace fixture {

// A prompt for a scope: records every message, answers `yesNo` to the
// questions with Yes and No and the default to everything else.
class Prompt : public VPrompt {
public:
    explicit Prompt(int yesNo = IDNO) : m_yesNo(yesNo) { m_previous = VPrompt::Install(this); }
    ~Prompt() override { VPrompt::Install(m_previous); }
    int MessageBox(const QString &text, unsigned type = MB_OK, int = -1) override
    {
        texts << text;
        return (type & MB_TYPEMASK) == MB_YESNO ? m_yesNo : DefaultAnswer(type);
    }
    // Messages other than the final question.
    QStringList others() const
    {
        QStringList out = texts;
        if (!out.isEmpty() && out.last().endsWith(QStringLiteral("Quarzel?")))
            out.removeLast();
        return out;
    }
    QStringList texts;

private:
    int m_yesNo;
    VPrompt *m_previous;
};

} // namespace fixture
