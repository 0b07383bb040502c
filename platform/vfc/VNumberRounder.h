#pragma once
#include "vfc_export.h"

#include <QList>
#include <QString>

struct VNumberSection;

// VNumberRound with one pattern for many values: the pattern is read once,
// when the rounder is made. Rounds exactly as VNumberRound(value, pattern).
class VFC_EXPORT VNumberRounder {
public:
    explicit VNumberRounder(const QString &pattern);
    ~VNumberRounder();
    VNumberRounder(const VNumberRounder &) = delete;
    VNumberRounder &operator=(const VNumberRounder &) = delete;

    double operator()(double value) const;

private:
    QList<VNumberSection> *m_sections; // null when the pattern is unreadable
};
