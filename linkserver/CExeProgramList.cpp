/*
 * Gives an installation path a stable number within a shared settings group. FindOrAdd loads the
 * group's values and lets Resolve decide without touching the settings, then writes only when the
 * path was not listed yet.
 */
#include "CExeProgramList.h"
#include "VRegistry.h"

#include <QSet>
#include <QSettings>

#include <algorithm>

namespace {

// Strict decimal number above 0, or 0.
int NumberOfName(const QString &strName)
{
    bool ok = false;
    const int n = strName.toInt(&ok, 10);
    return ok && n > 0 ? n : 0;
}

} // namespace

CExeProgramList::Result CExeProgramList::Resolve(const QList<Value> &values, const QString &strLongPath,
                                                 const QString &strShortPath)
{
    QSet<int> taken;
    int nMatch = 0;
    for (const Value &value : values) {
        const int n = NumberOfName(value.strName);
        if (n == 0)
            continue;
        // Recorded before the data is looked at, so a number with unusable data is still not given
        // out.
        taken.insert(n);
        if (value.data.typeId() != QMetaType::QString)
            continue;
        const QString strData = value.data.toString();
        if (strData.size() > MaxPath)
            continue;
        const bool bSame = strData.compare(strLongPath, Qt::CaseInsensitive) == 0
            || strData.compare(strShortPath, Qt::CaseInsensitive) == 0;
        // The lowest match wins whatever the key order: with the path under 10 and 2, the answer
        // is 2.
        if (bSame && (nMatch == 0 || n < nMatch))
            nMatch = n;
    }
    if (nMatch != 0)
        return {nMatch, false};
    // Gaps are filled first: with 1, 2 and 4 taken, the new number is 3.
    int n = 1;
    while (taken.contains(n))
        ++n;
    return {n, true};
}

int CExeProgramList::FindOrAdd(QSettings &maker, const QString &strLongPath, const QString &strShortPath)
{
    if (!maker.isWritable())
        return 0;
    maker.beginGroup(QStringLiteral("ExeProgramList"));
    QList<Value> values;
    const QStringList keys = maker.childKeys();
    for (const QString &key : keys)
        values.append({key, maker.value(key)});
    const Result result = Resolve(values, strLongPath, strShortPath);
    if (result.bNew)
        maker.setValue(QString::number(result.nNumber), strLongPath);
    maker.endGroup();
    // A number that could not be stored is not handed out, as another program could claim it too.
    if (result.bNew && !VRegistry::Sync(maker))
        return 0;
    return result.nNumber;
}

QString CExeProgramList::ProfileName(const QString &strAppName, int nNumber)
{
    // Numbers start at 1 and profiles at 0. FindOrAdd's failure value 0 must be caught earlier,
    // since it would give the suffix "-1".
    return strAppName + QString::number(nNumber - 1);
}
