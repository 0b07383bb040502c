#pragma once
#include <QStringList>

class VPrinter;

// What a report prints with: the printer and the languages to print.
struct VReportPrintContext {
    VPrinter *printer = nullptr;
    QStringList *languages = nullptr;
};
