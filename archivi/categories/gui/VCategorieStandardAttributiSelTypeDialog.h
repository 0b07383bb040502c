#pragma once
#include "dedezov_gui_export.h"
#include "VCategorieStandardAttributiSelTypeListGrid.h"

#include "VResizableDialog.h"

class QLineEdit;
class QRadioButton;
class VGridView;

// "Tipo di dato attributo": the data type of an attribute and, by type, its
// number format, date format or list of choices. The caller fills it from
// the attribute and reads it back after OK; switching type keeps what the
// other types hold.
class DEDEZOV_GUI_EXPORT VCategorieStandardAttributiSelTypeDialog : public VResizableDialog {
    Q_OBJECT
public:
    enum { IDD = 8034, idTesto = 8042, idIntero = 8043, idDecimale = 8044, idData = 8046, idLista = 8045,
           idFormatoNumero = 8014, idFormatoData = 8015, idGrid = 8022 };
    using Item = VCategorieStandardAttributiSelTypeListGrid::Item;

    explicit VCategorieStandardAttributiSelTypeDialog(QWidget *parent = nullptr);
    ~VCategorieStandardAttributiSelTypeDialog() override;

    // Before the dialog shows.
    void SetData(int type, const VCategorieStandardAttributiTable::DataExtra &extra);
    int GetType() const { return m_type; }
    // What OK leaves for the type: its format, or its choices.
    VCategorieStandardAttributiTable::DataExtra GetDataExtra() const;
    QString GetFormatoNumero() const { return m_formatoNumero; }
    QString GetFormatoData() const { return m_formatoData; }
    const QList<Item> &GetItems() const { return m_items; }

    QRadioButton *GetRadio(int type) const { return m_radio[type]; }
    QLineEdit *GetFormatoNumeroEdit() const { return m_numero; }
    QLineEdit *GetFormatoDataEdit() const { return m_data; }
    VGridView *GetGridView() const { return m_grid; }
    VCategorieStandardAttributiSelTypeListGrid &GetGrid() { return m_core; }

    void accept() override;

private:
    void EnableForType();

    int m_type = 0;
    QString m_formatoNumero;
    QString m_formatoData;
    QList<Item> m_items;
    VCategorieStandardAttributiSelTypeListGrid m_core;
    QRadioButton *m_radio[5];
    QLineEdit *m_numero;
    QLineEdit *m_data;
    VGridView *m_grid;
};
