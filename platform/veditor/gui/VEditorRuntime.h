#pragma once
#include "veditor_gui_export.h"
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>

class QWidget;
class VEditorView;

// How editor views are made for a host: the view class (the program
// registers the archive library's markup view as the default) and the
// editor properties each new view gets.
class VEDITOR_GUI_EXPORT VEditorRuntime {
public:
    using Factory = std::function<VEditorView *(QWidget *parent)>;

    // The view class views are made of when a runtime names none; empty
    // restores the plain VEditorView.
    static void SetDefaultViewClass(Factory factory);
    void SetViewClass(Factory factory) { m_factory = std::move(factory); }
    // A property every view made here gets (VEditorView::SetEditorProperty).
    void SetProperty(const QString &name, const QVariant &value);
    VEditorView *CreateView(QWidget *parent = nullptr) const;

private:
    Factory m_factory;
    QList<QPair<QString, QVariant>> m_properties;
};
