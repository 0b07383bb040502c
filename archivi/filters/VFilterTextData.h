#pragma once
#include "dedezov_export.h"
#include "VFilterItemData.h"
#include "VTextSearch.h"

class VdbLongBinaryColumn;
class VdbTextColumn;

// Criteria of the text filter: a row passes when every term of the search
// text occurs in its text.
class DEDEZOV_EXPORT VFilterTextData : public VFilterItemData {
public:
    VFilterTextData();
    ~VFilterTextData() override;

    void Reset() override;
    int IsApplied() const override;
    void SetApplied(int applied) { m_bApplied = applied; }

    void SetText(const QString &text) { m_search.SetText(text); }
    const QString &GetText() const { return m_search.GetText(); }
    void SetCase(int caseFlag) { m_search.SetCase(caseFlag); }
    int GetCase() const { return m_search.GetCase(); }
    const VTextSearch &GetSearch() const { return m_search; }
    VTextSearch &GetSearch() { return m_search; }

    // With no terms the fallback is the answer.
    int Select(int &match, const QString &text, int noTerms) const;
    // With no terms only empty texts pass.
    int Select(int &match, const QString &text) const;
    // A rich text (RTF bytes); with no terms every one passes.
    int Select(int &match, const QByteArray &rtf) const;
    // Columns of the current row, loaded first (also when the criteria do
    // not take part); a text column's null state is the no-terms answer.
    int Select(int &match, VdbTextColumn &column) const;
    int Select(int &match, VdbLongBinaryColumn &column) const;

private:
    int m_bApplied = 0;
    VTextSearch m_search;
};

class VArchive;
// The criteria stream (see VFilterItemData.h). A reader that meets the end of
// the stream throws and leaves the criteria as they were.
DEDEZOV_EXPORT VArchive &operator<<(VArchive &ar, const VFilterTextData &data);
DEDEZOV_EXPORT VArchive &operator>>(VArchive &ar, VFilterTextData &data);
