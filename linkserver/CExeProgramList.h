#pragma once
#include "lumolink_export.h"
#include <QList>
#include <QString>
#include <QVariant>

class QSettings;

// The list of installations of the suite's main program, shared by every
// program of the maker: values named 1, 2, ... each holding the full path of
// one installation. The number of an installation names its profile.
class LUMOLINK_EXPORT CExeProgramList {
public:
    struct Value {
        QString strName;
        QVariant data;
    };

    // Longest path a value may hold; a longer one cannot be read in full.
    static constexpr int MaxPath = 259;

    // Outcome of a scan: the installation's number and whether it is new.
    struct Result {
        int nNumber = 0;
        bool bNew = false;
    };

    // Finds the value holding the main program's path (long or short form,
    // without regard to case) or else the smallest free number. Every
    // positive numeric name counts as taken, whatever its data, so that
    // another installation's entry is never overwritten.
    static Result Resolve(const QList<Value> &values, const QString &strLongPath, const QString &strShortPath);

    // Reads every value of group "ExeProgramList" of the maker's settings,
    // resolves and writes the new value when there is one. Returns 0 when the
    // settings cannot be written.
    static int FindOrAdd(QSettings &maker, const QString &strLongPath, const QString &strShortPath);

    // Profile name of an installation number: "Quarzel0" for number 1.
    static QString ProfileName(const QString &strAppName, int nNumber);
};
