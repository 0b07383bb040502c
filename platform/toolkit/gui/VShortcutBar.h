#pragma once
#include "toolkit_gui_export.h"
#include "VShortcutBarModel.h"

#include <QWidget>

class QButtonGroup;
class QLabel;
class QVBoxLayout;
class QHBoxLayout;

// The shortcut bar: the selected item's caption on top, the first items as
// full lines at the bottom and the rest as icons below them. Releasing the
// left button on another item selects it and says so (itemSelected).
// Buttons are named "shortcut<id>".
class TOOLKIT_GUI_EXPORT VShortcutBar : public QWidget {
    Q_OBJECT
public:
    explicit VShortcutBar(QWidget *parent = nullptr);

    VShortcutBarModel &Model() { return m_model; }
    const VShortcutBarModel &Model() const { return m_model; }
    // Shows the model again (after it was filled).
    void Rebuild();
    // Selects without telling; false when there is no such item.
    bool Select(long id);
    // The window of the selected item, shown between the caption and the
    // items (not owned; null leaves the place empty).
    void SetClient(QWidget *client);
    QWidget *GetClient() const { return m_client; }

signals:
    void itemSelected(long id);

private:
    void Clicked(long id);

    VShortcutBarModel m_model;
    QLabel *m_header;
    QWidget *m_items = nullptr;
    QWidget *m_client = nullptr;
    QVBoxLayout *m_layout;
};
