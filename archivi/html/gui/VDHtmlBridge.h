#pragma once
#include <QObject>
#include <QString>

// What a page's bridge script tells its window over the web channel.
class VDHtmlBridge : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The page's script reached the window: events and posts flow from now.
    Q_INVOKABLE void ready() { emit connected(); }
    // token: the click the page holds until the window answers (Release),
    // -1 for a click that went on at once (one the page's script made).
    Q_INVOKABLE void click(const QString &id, int token) { emit clicked(id, token); }
    Q_INVOKABLE void focusOut(const QString &id) { emit focusLost(id); }
    Q_INVOKABLE void post(const QString &action, const QString &data) { emit posted(action, data); }

signals:
    void connected();
    void clicked(const QString &id, int token);
    void focusLost(const QString &id);
    void posted(const QString &action, const QString &data);
};
