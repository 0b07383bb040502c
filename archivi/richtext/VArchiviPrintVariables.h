#pragma once
#include "dedezov_export.h"
#include "VArchiviPrintData.h"
#include <QHash>
#include <QString>

// The variables of a print run, shared by its print processes: names
// compared exactly, each with its typed value.
class DEDEZOV_EXPORT VArchiviPrintVariables {
public:
    virtual ~VArchiviPrintVariables();

    QHash<QString, VArchiviPrintData> m_map;
    int m_nUse = 0;
};
