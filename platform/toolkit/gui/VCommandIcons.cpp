#include "VCommandIcons.h"

#include <QFile>
#include <QHash>
#include <QTextStream>

namespace {

struct Registry {
    QHash<int, QString> paths;
    QHash<int, QIcon> icons;
    bool loaded = false;
};

Registry &registry()
{
    static Registry r;
    return r;
}

// The program's own drawings: "id<TAB>file" lines of the resource table.
void loadTable(Registry &r)
{
    if (r.loaded)
        return;
    r.loaded = true;
    QFile file(QStringLiteral(":/icons/commands.tsv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList parts = line.split(u'\t', Qt::SkipEmptyParts);
        bool ok = false;
        const int id = parts.value(0).toInt(&ok);
        if (ok && parts.size() >= 2 && !r.paths.contains(id))
            r.paths.insert(id, QStringLiteral(":/icons/") + parts.at(1).trimmed());
    }
}

} // namespace

void VCommandIcons::Register(int id, const QString &path)
{
    Registry &r = registry();
    loadTable(r);
    r.paths.insert(id, path);
    r.icons.remove(id);
}

bool VCommandIcons::HasIcon(int id)
{
    return !Path(id).isEmpty();
}

QString VCommandIcons::Path(int id)
{
    Registry &r = registry();
    loadTable(r);
    return r.paths.value(id);
}

QIcon VCommandIcons::Icon(int id)
{
    Registry &r = registry();
    loadTable(r);
    if (const auto it = r.icons.constFind(id); it != r.icons.constEnd())
        return *it;
    const QString path = r.paths.value(id);
    QIcon icon;
    if (!path.isEmpty() && QFile::exists(path))
        icon = QIcon(path);
    r.icons.insert(id, icon);
    return icon;
}
