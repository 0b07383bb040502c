#pragma once
#include "vgrid_export.h"
#include "VGridDbLongColumn.h"

#include "VSinkClient.h"

#include <QList>
#include <QString>

class VdbDatabase;

// A cell that holds the id of a row of another table and shows that row's
// code and text, from a list of choices loaded into the column; typing a
// code stores the matching id. Joined to the other table's notification
// server, it reloads its choices (OnLoad) and the grid's rows when that
// table changes.
class VGRID_EXPORT VGridDbReferenceColumn3 : public VGridDbLongColumn, public VSinkClient {
public:
    struct ItemData_t {
        long id = 0;
        QString codice;
        QString text;
        unsigned char level = 0; // 0 at the top of a tree
    };

    explicit VGridDbReferenceColumn3(VdbLongColumn &column);
    ~VGridDbReferenceColumn3() override;

    void Reset() { m_items.clear(); }
    void Add(long id, const QString &codice, const QString &text, int level = 0);
    const QList<ItemData_t> &GetItems() const { return m_items; }

    // 1 when a choice has the code, compared without regard to case.
    int FindCodice(const QString &codice) const;
    // The id of the first choice whose code is exactly the text; 0 when none.
    virtual long FindId(const QString &codice) const;
    int FindID(long id) const;
    // The choice's code; empty for 0 or an id without choice.
    virtual QString GetCodice(long id) const;
    // Code, " - " and text; the null text for 0 or an id without choice.
    virtual QString GetText(long id) const;

    QString GetNullText() const { return m_nullText; }
    void SetNullText(const QString &text) { m_nullText = text; }
    bool IsNullStyle() const { return m_nullStyle; }
    // Rows without choice read "Non appartenente", drawn in the null style.
    virtual void SetNullStyleAsNonAppartenenti();

    void SetValue(int row, long id) override;
    void SetNull(int row) override;
    // Reloads the choices for the database of the grid's recordset.
    void LoadEvent(long value);
    // Fills the choices (a derived column reads its table here).
    virtual void OnLoad(VdbDatabase *, long) {}
    // The long value of the exchanged row.
    long GetMultiValue(const VGridData &data) const;

    // The row's display text, made again only when its id changed.
    virtual void SetText(void *record, long id);
    QString GetRecordText(void *record) const;

    int GetRecordSize() const override;
    void ConstructRecord(void *record) override;
    void DestructRecord(void *record) override;
    void LoadRecord(void *record) override;
    void NewRecord(void *record) override;
    void DataExchange(VGridData &data) override;
    QList<QPair<QVariant, QString>> GetChoices() const override;

    void OnSinkUpdate(VSinkServer *server, const VSinkHint &hint) override;

private:
    struct Shown_t {
        QString text;
        long id = -1;
    };
    Shown_t &Shown(void *record) const;
    VdbDatabase *Database() const;

    QList<ItemData_t> m_items;
    QString m_nullText;
    bool m_nullStyle = false;
};
