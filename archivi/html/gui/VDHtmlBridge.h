#pragma once
#include <QObject>
#include <QString>

// What a page's bridge script tells its window over the web channel.
class VDHtmlBridge : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE void click(const QString &id) { emit clicked(id); }
    Q_INVOKABLE void focusOut(const QString &id) { emit focusLost(id); }
    Q_INVOKABLE void post(const QString &action, const QString &data) { emit posted(action, data); }

signals:
    void clicked(const QString &id);
    void focusLost(const QString &id);
    void posted(const QString &action, const QString &data);
};
