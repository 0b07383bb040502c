/*
 * Maps command ids to images through tables that are read from the resources on first use and kept
 * until the program ends. Paths come from the table's lines or from Register, and icons are built
 * when first asked for, then cached.
 */
#include "VCommandIcons.h"

#include <QFile>
#include <QHash>
#include <QTextStream>

namespace {

const QString kProgramSet = QStringLiteral("commands");

// One table of drawings: "id<TAB>file" lines of resources/icons/<set>.tsv.
struct Table {
    QHash<int, QString> paths;
    QHash<int, QIcon> icons;
    bool loaded = false;
};

Table &table(const QString &set)
{
    static QHash<QString, Table> tables;
    // The reference points into the hash, and adding another set may move its entries. Do not use
    // it after a call that may load a different set.
    Table &t = tables[set];
    if (t.loaded)
        return t;
    // Set before the file is opened, so a set without a file is tried just once.
    t.loaded = true;
    QFile file(QStringLiteral(":/icons/%1.tsv").arg(set));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return t;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList parts = line.split(u'\t', Qt::SkipEmptyParts);
        bool ok = false;
        const int id = parts.value(0).toInt(&ok);
        // The first line for an id wins, while Register replaces a path already there.
        if (ok && parts.size() >= 2 && !t.paths.contains(id))
            t.paths.insert(id, QStringLiteral(":/icons/") + parts.at(1).trimmed());
    }
    return t;
}

QIcon iconOf(Table &t, int id)
{
    if (const auto it = t.icons.constFind(id); it != t.icons.constEnd())
        return *it;
    const QString path = t.paths.value(id);
    QIcon icon;
    if (!path.isEmpty() && QFile::exists(path))
        icon = QIcon(path);
    // A null icon is cached as well, so a missing image is not looked for again.
    t.icons.insert(id, icon);
    return icon;
}

} // namespace

void VCommandIcons::Register(int id, const QString &path)
{
    Table &t = table(kProgramSet);
    t.paths.insert(id, path);
    // Drops the cached icon, which would otherwise hide the new path.
    t.icons.remove(id);
}

bool VCommandIcons::HasIcon(int id)
{
    // This tells of a path, not of a file: Icon can still be null when the image does not exist.
    return !Path(id).isEmpty();
}

QString VCommandIcons::Path(int id)
{
    return table(kProgramSet).paths.value(id);
}

QIcon VCommandIcons::Icon(int id)
{
    return iconOf(table(kProgramSet), id);
}

QIcon VCommandIcons::Icon(int id, const QString &set)
{
    Table &own = table(set);
    return own.paths.contains(id) ? iconOf(own, id) : Icon(id);
}
