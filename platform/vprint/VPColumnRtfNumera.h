#pragma once
#include "vprint_export.h"
#include "VPColumnRtf.h"

// A rich-text column that keeps a numbering for the print: numbers
// (1, 2, 3, ...) and letters (a, b, ..., z, aa, ab, ...), restarted when a
// print run starts or at a chosen value.
class VPRINT_EXPORT VPColumnRtfNumera : public VPColumnRtf {
public:
    VPColumnRtfNumera(long id, const QString &name);

    void OnPaginateInit() override;
    // The next number and the next letter of the numbering.
    int Numera();
    QString Lettera();
    void IniziaNumera(int next) { m_nNext = next; }
    void IniziaLettera(int next) { m_nNextLetter = next; }

    static QString Letter(int n); // 1 a, 26 z, 27 aa

private:
    int m_nNext = 1;
    int m_nNextLetter = 1;
};
