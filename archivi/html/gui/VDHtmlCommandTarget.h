#pragma once
#include "dedezov_html_gui_export.h"
#include "VCommandTarget.h"

#include <QPointer>
#include <QWidget>

// A window as the receiver of a page's command links: a command goes where
// the window's own menus send it (VCmdRouter from the window up through its
// parents). A window that has gone receives nothing.
class DEDEZOV_HTML_GUI_EXPORT VDHtmlCommandTarget : public VCommandTarget {
public:
    explicit VDHtmlCommandTarget(QWidget *window = nullptr) : m_window(window) {}

    void SetWindow(QWidget *window) { m_window = window; }
    QWidget *GetWindow() const { return m_window; }

    bool OnUpdateCommand(int id, bool &enabled) override;
    void OnCommand(int id) override;

private:
    QPointer<QWidget> m_window;
};
