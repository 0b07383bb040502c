/*
 * Creates editor views from a runtime's own factory, else the shared default, else as a plain
 * VEditorView.
 */
#include "VEditorRuntime.h"
#include "VEditorView.h"

namespace {
VEditorRuntime::Factory &defaultFactory()
{
    // Created on first call, so registration during static initialisation works.
    static VEditorRuntime::Factory f;
    return f;
}
} // namespace

void VEditorRuntime::SetDefaultViewClass(Factory factory)
{
    defaultFactory() = std::move(factory);
}

void VEditorRuntime::SetProperty(const QString &name, const QVariant &value)
{
    // A repeated name replaces its value but keeps its place in the order of application.
    for (auto &p : m_properties) {
        if (p.first == name) {
            p.second = value;
            return;
        }
    }
    m_properties.append({name, value});
}

VEditorView *VEditorRuntime::CreateView(QWidget *parent) const
{
    const Factory &make = m_factory ? m_factory : defaultFactory();
    VEditorView *view = make ? make(parent) : nullptr;
    if (!view)
        view = new VEditorView(parent);
    for (const auto &p : m_properties)
        view->SetEditorProperty(p.first, p.second);
    return view;
}
