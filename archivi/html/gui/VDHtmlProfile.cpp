#include "VDHtmlProfile.h"

#include "VDHtmlUrlPolicy.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

namespace {

// The engine learns of a scheme only before the application object exists:
// done when the library loads.
void registerCommandScheme()
{
    QWebEngineUrlScheme scheme(VDHtmlUrlPolicy::CommandScheme().toLatin1());
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    // No flags: any page may name it; whether a link runs is ours to
    // decide (VDHtmlUrlPolicy), and nothing is ever loaded from it.
    QWebEngineUrlScheme::registerScheme(scheme);
    // The engine shares its drawing context with the windows; asked for
    // before the application object exists. Loaded later (on demand), the
    // engine makes that context itself.
    if (!QCoreApplication::instance())
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
Q_CONSTRUCTOR_FUNCTION(registerCommandScheme)

class RequestInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        if (VDHtmlUrlPolicy::IsAllowedRequest(info.requestUrl()))
            return;
        qWarning().noquote() << QStringLiteral("html: request for %1 refused").arg(info.requestUrl().toString());
        info.block(true);
    }
};

// Command links never load: a window cancels them before. What reaches the
// scheme otherwise (an image or a script naming a command) gets nothing.
class CommandSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob *job) override { job->fail(QWebEngineUrlRequestJob::RequestDenied); }
};

} // namespace

QWebEngineProfile *VDHtmlProfile::Get()
{
    static QWebEngineProfile *profile = [] {
        auto *p = new QWebEngineProfile(qApp); // no storage name: in memory only
        p->setUrlRequestInterceptor(new RequestInterceptor(p));
        p->installUrlSchemeHandler(VDHtmlUrlPolicy::CommandScheme().toLatin1(), new CommandSchemeHandler(p));
        return p;
    }();
    return profile;
}

QString VDHtmlProfile::BridgeScript()
{
    static const QString script = [] {
        QFile channel(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        QString text;
        if (channel.open(QIODevice::ReadOnly))
            text = QString::fromUtf8(channel.readAll());
        text += QStringLiteral(R"JS(
(function () {
  var bridge = null;
  new QWebChannel(qt.webChannelTransport, function (channel) {
    bridge = channel.objects.lumoBridge;
    bridge.ready();
  });
  // A user's click waits for the dialog's handler, which may cancel the
  // element's own action: the click is stopped before the page sees it and
  // played again (lumoRelease) unless the handler cancels it. A box or an
  // option button shows the click's result while the handler looks at it.
  var held = {}, next = 0, replaying = false;
  function isToggle(el) {
    return el.tagName == 'INPUT' && (el.type == 'checkbox' || el.type == 'radio');
  }
  function group(el) {
    if (el.type != 'radio' || !el.name) return [el];
    return [].filter.call(document.getElementsByName(el.name), function (x) {
      return x.type == 'radio' && x.form == el.form;
    });
  }
  window.lumoRelease = function (token, cancel) {
    var h = held[token];
    delete held[token];
    if (!h) return;
    if (h.boxes) h.boxes.forEach(function (x, i) { x.checked = h.before[i]; });
    if (cancel) return;
    replaying = true;
    try { h.el.click(); } finally { replaying = false; }
  };
  window.addEventListener('click', function (e) {
    var el = e.target;
    if (!bridge || !el || replaying) return;
    if (!e.isTrusted || !el.click) { bridge.click(el.id || '', -1); return; }
    e.preventDefault();
    e.stopImmediatePropagation();
    var token = next++, h = {el: el};
    held[token] = h;
    if (!isToggle(el)) { bridge.click(el.id || '', token); return; }
    // The engine puts the box back once the cancelled click is over.
    setTimeout(function () {
      h.boxes = group(el);
      h.before = h.boxes.map(function (x) { return x.checked; });
      el.checked = el.type == 'radio' ? true : !el.checked;
      bridge.click(el.id || '', token);
    }, 0);
  }, true);
  document.addEventListener('focusout', function (e) {
    if (bridge && e.target) bridge.focusOut(e.target.id || '');
  }, true);
  document.addEventListener('submit', function (e) {
    var form = e.target, action = form.getAttribute('action') || '';
    if (!/^quarzel:/i.test(action)) return;
    e.preventDefault();
    if (bridge) bridge.post(action, new URLSearchParams(new FormData(form)).toString());
  }, true);
})();
)JS");
        return text;
    }();
    return script;
}
