/*
 * Shows help pages in one top-level window that is built on the first request and reused while it
 * exists. Closing the window deletes it together with its view, the QPointer then turns null, and
 * the next Open builds both again. The dialog object is created once and lent to each new view, so
 * it has to outlive the window.
 */
#include "VHelpWindow.h"
#include "VDHtmlView.h"

#include "VArchiviStartup.h"
#include "VDHtmlDialog.h"
#include "VResourceLanguage.h"

#include <QVBoxLayout>
#include <QWebEnginePage>

VHelpWindow::VHelpWindow() : m_dialog(new VDHtmlDialog) {}

VHelpWindow::~VHelpWindow()
{
    // The window goes first because its view still refers to the dialog. Deleting is harmless when
    // the user has closed the window, since the QPointer is null by then.
    delete m_window;
    delete m_dialog;
}

VDHtmlView *VHelpWindow::Open()
{
    if (!m_window) {
        m_window = new QWidget(nullptr, Qt::Window);
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        m_window->setWindowTitle(VArchiviStartup::s_RESOURCE.LoadString(15481));
        m_window->resize(640, 560);
        auto *layout = new QVBoxLayout(m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        m_view = new VDHtmlView(m_window);
        m_view->setObjectName(QStringLiteral("helpPage"));
        // Help pages keep their help links and searches working.
        m_view->SetDialog(m_dialog);
        layout->addWidget(m_view);
    }
    m_window->show();
    m_window->raise();
    return m_view;
}

int VHelpWindow::ShowPage(const QUrl &page)
{
    Open()->Navigate(page);
    return 1;
}

int VHelpWindow::FindText(const QUrl &contents, const QString &text)
{
    VDHtmlView *view = Open();
    // Connected before Navigate so that the completion cannot be missed, and for a single shot:
    // otherwise every page opened later in this view would be searched for the old text too.
    QObject::connect(view, &VDHtmlView::documentComplete, view, [view, text] {
        view->page()->findText(text);
    }, Qt::SingleShotConnection);
    view->Navigate(contents);
    return 1;
}
