#pragma once
#include <QWebEnginePage>

class VDHtmlView;

// The page of a VDHtmlView: decides each navigation. Command and help links
// go to the view's dialog (never loaded); the program's own addresses load;
// a link to anything else opens in the desktop's browser when the user
// clicked it, and is refused otherwise.
class VDHtmlWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit VDHtmlWebPage(VDHtmlView *view);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                  const QString &source) override;

private:
    VDHtmlView *m_view;
};
