#pragma once
#include "vdb_export.h"
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <initializer_list>

// One value bound to a "?" of a statement. Accepts what callers hold,
// `long` ids included (QVariant alone finds them ambiguous).
class VDB_EXPORT VdbValue : public QVariant {
public:
    using QVariant::QVariant;
    VdbValue(const QVariant &v) : QVariant(v) {}
    VdbValue(long v) : QVariant(qlonglong(v)) {}
    VdbValue(unsigned long v) : QVariant(qulonglong(v)) {}
    VdbValue(const char *s) : QVariant(QString::fromUtf8(s)) {}
};

// The values of a statement's "?" placeholders, in order: {id, name, ...}.
class VDB_EXPORT VdbValues : public QVariantList {
public:
    VdbValues() = default;
    VdbValues(const QVariantList &list) : QVariantList(list) {}
    VdbValues(std::initializer_list<VdbValue> list)
    {
        reserve(qsizetype(list.size()));
        for (const VdbValue &v : list)
            append(v);
    }
};
