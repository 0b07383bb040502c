#pragma once
#include "lumolink_gui_export.h"
#include <QTableView>

class CGeneraCatGrid;
class CGeneraCatGridModel;

// The category-to-attribute grid on the screen: the category names, the
// attribute of each in a drop-down list (a click opens it) and an example
// of the values it gives. Tab leaves the grid; the arrow keys, alone or
// with Ctrl, move inside it.
class LUMOLINK_GUI_EXPORT CGeneraCatGridWnd : public QTableView {
    Q_OBJECT
public:
    explicit CGeneraCatGridWnd(CGeneraCatGrid &grid, QWidget *parent = nullptr);
    ~CGeneraCatGridWnd() override;

    // After the grid's rows were refilled.
    void Ricarica();
    // Takes what the open editor of an attribute shows.
    void Conferma();
    CGeneraCatGridModel *GetModel() const { return m_model; }

private:
    CGeneraCatGridModel *m_model;
};
