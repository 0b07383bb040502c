/*
 * Sorts each navigation request in a fixed order: caught addresses, then allowed ones, then
 * clicked web links, and last the refusal; script errors go to the program's log.
 */
#include "VDHtmlWebPage.h"
#include "VDHtmlProfile.h"
#include "VDHtmlView.h"

#include "VDHtmlDialog.h"
#include "VDHtmlUrlPolicy.h"

#include <QDebug>
#include <QDesktopServices>

VDHtmlWebPage::VDHtmlWebPage(VDHtmlView *view) : QWebEnginePage(VDHtmlProfile::Get(), view), m_view(view) {}

bool VDHtmlWebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // Tested before the policy, so a caught address never loads even if the policy would admit it.
    // Caught only queues the dialog's call, which therefore runs after this has returned false.
    if (VDHtmlDialog::IsCaughtAddress(url)) {
        // A frame inside the page may hold anything: its links count as
        // coming from outside.
        m_view->Caught(url, isMainFrame ? this->url() : QUrl(), {});
        return false;
    }
    if (VDHtmlUrlPolicy::IsAllowedRequest(url))
        return true;
    const QString scheme = url.scheme().toLower();
    // A script's redirect to an http address, or a clicked link of another scheme, falls through
    // to the refusal.
    if (type == NavigationTypeLinkClicked && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))) {
        QDesktopServices::openUrl(url);
        return false;
    }
    qWarning().noquote() << QStringLiteral("html: navigation to %1 refused").arg(url.toString());
    return false;
}

void VDHtmlWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                             const QString &source)
{
    if (level == ErrorMessageLevel)
        qWarning().noquote() << QStringLiteral("html: %1:%2: %3").arg(source).arg(line).arg(message);
}
