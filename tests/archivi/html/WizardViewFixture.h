#pragma once
#include "HtmlTestDoubles.h"

#include "VDHtmlView.h"
#include "VDockingPaneFrameMessageTarget.h"
#include "VRuntimeClass.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMainWindow>
#include <QWebEnginePage>
#include <QtTest>

// What the tests of a wizard shown in place of a frame's view share: the
// frame, and a user's clicks on the wizard's pages.

// The frame window the user works in: its view is a label; it records the
// frame messages it hears.
struct TestFrame : QMainWindow, VDockingPaneFrameMessageTarget {
    QLabel *view = new QLabel(QStringLiteral("Computo"));
    QList<unsigned> messages;
    long frameToShow = -1;
    QList<const VRuntimeClass *> panesToShow;
    TestFrame()
    {
        setCentralWidget(view);
        resize(900, 560);
    }
    long OnFrameMessage(unsigned message, long wParam, void *lParam) override
    {
        messages.append(message);
        frameToShow = wParam;
        panesToShow = *static_cast<const QList<const VRuntimeClass *> *>(lParam);
        return 1;
    }
};


// The middle of the element the selector finds, when it is shown.
inline QPoint centreOf(VDHtmlView *view, const QString &selector)
{
    const QString quoted = QString::fromUtf8(QJsonDocument(QJsonArray{selector}).toJson(QJsonDocument::Compact));
    const QString at = evaluate(view->page(), QStringLiteral("(function(s){var e=document.querySelector(s[0]);"
                                                             "if(!e||!e.offsetParent)return '';"
                                                             "var r=e.getBoundingClientRect();"
                                                             "return Math.round(r.left+r.width/2)+','+"
                                                             "Math.round(r.top+r.height/2);})(%1)")
                                                  .arg(quoted));
    const QStringList xy = at.split(QLatin1Char(','));
    return xy.size() == 2 ? QPoint(xy[0].toInt(), xy[1].toInt()) : QPoint(-1, -1);
}

// A user's click on the element, once it is shown.
inline bool click(VDHtmlView *view, const QString &selector)
{
    QPoint at;
    if (!QTest::qWaitFor([&] { return (at = centreOf(view, selector)).x() >= 0; }, 10000))
        return false;
    QWidget *target = view->focusProxy() ? view->focusProxy() : view;
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    return true;
}

inline bool ready(VDHtmlView *view)
{
    return QTest::qWaitFor([view] { return view && view->IsConnected(); }, 30000);
}

