#pragma once
#include "vprint_gui_export.h"
#include "VPColumnProperties.h"
#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QTabWidget;
class VPColumn;

// The property sheet of a print column: pages for its type, size,
// carry-over and borders, added in the order the caller asks, and further
// pages of the caller's own. OK writes the values back to the column.
class VPRINT_GUI_EXPORT VPPColProperty : public QDialog {
    Q_OBJECT
public:
    VPPColProperty(VPColumn &column, QWidget *parent = nullptr);

    void AddType(const QString &title);
    void AddSize();
    void AddCarry();
    void AddBorder();
    void AddPage(QWidget *page, const QString &title);

    VPColumnProperties &Properties() { return m_properties; }
    QTabWidget *Tabs() const { return m_pTabs; }

    void accept() override;

private:
    VPColumn &m_column;
    VPColumnProperties m_properties;
    QTabWidget *m_pTabs;
    QDoubleSpinBox *m_pWidth = nullptr;
    QCheckBox *m_pCarry = nullptr;
    QLineEdit *m_pCarryFormat = nullptr;
    QLineEdit *m_pToCarry = nullptr;
    QLineEdit *m_pCarried = nullptr;
    QCheckBox *m_pBorders[4] = {};
};
