#pragma once
#include "dedezov_export.h"
#include "VFilterItem.h"
#include "VFilterDateRangeData.h"

// Date filter on one day, a range of days with optional ends, or a year
// chosen from the years the owner offers.
class DEDEZOV_EXPORT VFilterDateRange : public VFilterItem {
public:
    VFilterDateRange();
    ~VFilterDateRange() override;

    VFilterDateRangeData *GetFilterData() { return static_cast<VFilterDateRangeData *>(GetFilterDataInternal()); }
    // Binds criteria kept by the caller (never deleted here); null gives the
    // item criteria of its own.
    void SetFilterData(VFilterDateRangeData *data) { SetFilterDataInternal(data); }

    int Select(int &match, const QDateTime &value) { return GetFilterData()->Select(match, value); }
    int Select(int &match, qint64 value, int null) { return GetFilterData()->Select(match, value, null); }
    QString SQLQuery(VdbDatabase *db, const QString &column) { return GetFilterData()->SQLQuery(db, column); }

    // What committing a value in the pane did: taken, or refused because the
    // text is no date (the date message), or a year outside 100 to 9999
    // (message 15397). A refused value changes nothing.
    enum class Commit { Ok, BadDate, BadYear };
    // The type list: true when the type changed (applied stays as it is).
    bool CommitType(int entry);
    // The first bound (the day, the start of the range, or the year); entry 0
    // is the no-value choice.
    Commit CommitFirst(int entry, const QString &text);
    // The end of the range; entry 0 leaves it open.
    Commit CommitSecond(int entry, const QString &text);

    // The years offered in year mode: first to last, none when first > last.
    void SetYears(int first, int last);
    // The years of the dates that the statements (separated by ";") find:
    // each returns in its first row the earliest and the latest date of
    // some table, in the two columns.
    void SetYears(VdbDatabase *database, const QString &queries, const QString &fromColumn, const QString &toColumn);
    // The offered years separated by character 13.
    const QString &GetYears() const { return m_strYears; }
    static int compareYears(int a, int b);

    // The tooltip line: title, then the chosen value; nothing when not applied.
    void GetTooltip(QString &buffer) override;

    // Under the top node: the type list, the first bound and, in range
    // mode, the second.
    void OnCreate() override;
    void LoadData() override;
    int OnEditChanged(VFilterNode node) override;
    int OnButtonChanged(VFilterNode node) override;
    VFilterNode GetTypeNode() const { return m_hType; }
    VFilterNode GetFirstNode() const { return m_hFirst; }
    VFilterNode GetSecondNode() const { return m_hSecond; }

protected:
    VFilterItemData *NewFilterData() override;
    // Labels and shows the bound nodes for the type.
    void OnType();

private:
    VFilterNode m_hType = 0;
    VFilterNode m_hFirst = 0;
    VFilterNode m_hSecond = 0;
    QString m_strYears;
};
