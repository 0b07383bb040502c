#pragma once
#include <QString>

struct VReportPrintContext;
class VPColumnRtf;
class VPHeadFootDataRtf;

// Where the reference-data groups of a report print: the page head, the
// description column (or a tree column that takes its place and indents by
// level), the code columns, the fixed texts of the print layout by id (0:
// none) and the index that heading lines add entries to.
struct VReportPrintData {
    enum Fixed {
        HeadNoValue,       // head of a node without value
        Head,
        HeadCode,          // parameter of Head
        HeadDescription,   // parameter of Head
        Line,
        LineCode,          // parameter of Line
        LineDescription,   // parameter of Line
        LineNoValue,
        Type4NoValue,      // closing line of a node without value
        Type4,
        Type4Code,
        Type4Description,
        Type2Line,
        FixedCount
    };

    VReportPrintContext *context = nullptr;
    VPHeadFootDataRtf *head = nullptr;
    VPColumnRtf *description = nullptr;
    VPColumnRtf *tree = nullptr;
    VPColumnRtf *code = nullptr;
    VPColumnRtf *code2 = nullptr; // the chapter group's second code column
    int ids[FixedCount] = {};
    QString indexName;
};
