#pragma once
#include "vprint_export.h"
#include "VPBand.h"
#include "VPCarry.h"
#include "VPSize.h"
#include <QList>
#include <QString>

class VArchive;
class VPPrint;
class VPRow;
class VPTextLayout;

// A column of a print row: a width (0 shares what the row leaves free),
// borders, carry-over, and content that the row lays out when it prints.
class VPRINT_EXPORT VPColumn {
public:
    enum Border { BorderLeft = 1, BorderTop = 2, BorderRight = 4, BorderBottom = 8 };

    VPColumn(long id, const QString &name);
    virtual ~VPColumn();
    VPColumn(const VPColumn &) = delete;
    VPColumn &operator=(const VPColumn &) = delete;

    long GetId() const { return m_lId; }
    const QString &GetName() const { return m_strName; }
    // The kind of column, as its property sheet names it.
    virtual QString GetType() const;

    VPSize GetSize() const { return m_size; }
    void SetSize(VPSize size) { m_size = size; }
    int GetBorder() const { return m_nBorder; }
    void SetBorder(int border) { m_nBorder = border; }
    VPCarry &Carry() { return m_carry; }
    const VPCarry &Carry() const { return m_carry; }

    VPRow *GetRow() const { return m_pRow; }
    VPPrint *GetPrint() const;

    // A value that the carry-over adds up when the row prints.
    void SetCarryValue(double value) { m_carryValue = value; m_bCarryValue = true; }
    bool TakeCarryValue(double &value);

    virtual bool HasData() const = 0;
    virtual void ResetData() = 0;
    virtual QList<VPBand> Layout(VPTextLayout &layout, double width) = 0;
    // Called when a print run starts.
    virtual void OnPaginateInit();

    // Stored properties: int32 version 100, width, borders, then the carry.
    virtual void SerializeProperty(VArchive &archive, unsigned version);

private:
    friend class VPRow;
    long m_lId;
    QString m_strName;
    VPSize m_size;
    int m_nBorder = 0;
    VPCarry m_carry;
    VPRow *m_pRow = nullptr;
    double m_carryValue = 0;
    bool m_bCarryValue = false;
};
