#pragma once
// Small models for the assign-data tests: elements built in a line, written
// as the add-in writes its exchange file, and the result file's lines.
#include "CAssignDataContent.h"
#include "DemoData.h"

#include <QFile>
#include <QTemporaryDir>

namespace assign {

// An element of a family and type, with its categories (names), level and
// creation phase.
inline CQrzElemInfo elem(const QString &number, const QString &name, const QString &family, const QStringList &cats,
                         const QString &typeKey, const QString &level = {}, const QString &phase = {})
{
    CQrzElemInfo e;
    e.elemKey = QStringLiteral("E") + number;
    e.elemNumber = number;
    e.name = name;
    e.family = family;
    int id = 0;
    for (const QString &c : cats)
        e.revitCats.append({--id, c});
    e.typeKey = typeKey;
    e.levelId = level;
    e.creationPhaseId = phase;
    return e;
}

inline CQrzElemInfo tipo(const QString &key, const QString &name, const QString &family = {})
{
    CQrzElemInfo t;
    t.elemKey = key;
    t.name = name;
    t.family = family;
    return t;
}

inline CQrzElemInfo::CQrzArtInfo art(quint8 bank, qint32 id, const QString &code = {}, const QString &lung = {})
{
    CQrzElemInfo::CQrzArtInfo a;
    a.bancaDati = bank;
    a.idArticolo = id;
    a.codice = code;
    a.lunghezza = lung;
    return a;
}

inline CQrzElemInfo::CQrzCapInfo cap(const QString &code, const QString &text = {}, const QString &print = {})
{
    CQrzElemInfo::CQrzCapInfo c;
    c.bancaDati = 1;
    c.codeInternal = code;
    c.itemText = text;
    c.codStampaDesc = print;
    return c;
}

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The lines of a CR LF text, without their ends.
inline QList<QByteArray> lines(const QByteArray &bytes)
{
    QList<QByteArray> out = bytes.split('\n');
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    for (QByteArray &l : out) {
        if (l.endsWith('\r'))
            l.chop(1);
    }
    return out;
}

// A model written into a file of a folder of its own.
class ModelFile {
public:
    explicit ModelFile(const CAssignDataContent &content, const QString &name = QStringLiteral("elementi.txt"))
        : m_path(m_dir.filePath(name))
    {
        DemoData::WriteAssignFile(m_path, content);
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    }
    const QString &path() const { return m_path; }
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

} // namespace assign
