#pragma once
#include <QString>

struct VReportPrintContext;
class VPColumnRtf;
class VPHeadFootDataRtf;

// Where the date group of a report prints: as VReportPrintData, without
// code columns and with the date as the one parameter.
struct VReportDatePrintData {
    enum Fixed { HeadNoValue, Head, HeadDate, Line, LineDate, LineNoValue, Type4NoValue, Type4, Type4Date, Type2Line, FixedCount };

    VReportPrintContext *context = nullptr;
    VPHeadFootDataRtf *head = nullptr;
    VPColumnRtf *description = nullptr;
    VPColumnRtf *tree = nullptr;
    int ids[FixedCount] = {};
    QString indexName;
};
