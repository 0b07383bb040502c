#include "VDHtmlView.h"
#include "VDHtmlBridge.h"
#include "VDHtmlProfile.h"
#include "VDHtmlWebPage.h"

#include "VDHtmlDialog.h"
#include "VDHtmlForm.h"

#include <QDebug>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QElapsedTimer>
#include <QTimer>
#include <QWebChannel>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {

// The fields in page order, as VDHtmlForm reads them; the same selector
// finds them again when changes come back by index.
const char *const kFields = "input,select,textarea,[id]";

const int kReadTimeoutMs = 10000;
const int kReadRetryMs = 1000;

QString jsArgs(const QJsonArray &args)
{
    // A JSON text is a safe script literal for any value.
    return QString::fromUtf8(QJsonDocument(args).toJson(QJsonDocument::Compact));
}

} // namespace

VDHtmlView::VDHtmlView(QWidget *parent) : QWebEngineView(parent)
{
    auto *page = new VDHtmlWebPage(this);
    setPage(page);
    m_bridge = new VDHtmlBridge(this);
    auto *channel = new QWebChannel(this);
    channel->registerObject(QStringLiteral("lumoBridge"), m_bridge);
    page->setWebChannel(channel, VDHtmlProfile::World);
    QWebEngineScript script;
    script.setName(QStringLiteral("lumoBridge"));
    script.setSourceCode(VDHtmlProfile::BridgeScript());
    script.setWorldId(VDHtmlProfile::World);
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    script.setRunsOnSubFrames(false);
    page->scripts().insert(script);

    // The dialog hears of events after the engine's call has returned, so
    // that it may read the page (which needs the engine) while it handles
    // them.
    connect(m_bridge, &VDHtmlBridge::connected, this, [this] { m_connected = true; });
    // A new document (not a cancelled link) has a script of its own to wait for.
    connect(this, &QWebEngineView::urlChanged, this, [this] { m_connected = false; });
    connect(m_bridge, &VDHtmlBridge::clicked, this, &VDHtmlView::Clicked, Qt::QueuedConnection);
    connect(m_bridge, &VDHtmlBridge::focusLost, this, [this](const QString &id) {
        if (m_dialog)
            m_dialog->OnHtmlOnFocusOut(id);
    }, Qt::QueuedConnection);
    connect(m_bridge, &VDHtmlBridge::posted, this, [this](const QString &action, const QString &data) {
        Caught(QUrl(action), url(), data.toUtf8());
    }, Qt::QueuedConnection);
    connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) {
        // A cancelled navigation ends with ok false and leaves the page.
        if (!ok)
            return;
        m_loaded = true;
        if (m_dialog)
            m_dialog->OnDocumentComplete(url());
        emit documentComplete(url());
    });
}

VDHtmlView::~VDHtmlView()
{
    if (m_dialog && m_dialog->GetDocument() == this)
        m_dialog->SetDocument(nullptr);
}

void VDHtmlView::SetDialog(VDHtmlDialog *dialog)
{
    if (m_dialog && m_dialog->GetDocument() == this)
        m_dialog->SetDocument(nullptr);
    m_dialog = dialog;
    if (m_dialog)
        m_dialog->SetDocument(this);
}

void VDHtmlView::Clicked(const QString &id, int token)
{
    QPointer<VDHtmlView> self(this);
    const long answer = m_dialog ? m_dialog->OnHtmlOnClick(id) : VDHtmlDialog::DISP_E_MEMBERNOTFOUND;
    // The handler may have closed the window or loaded another page (whose
    // script holds no such click).
    if (!self || token < 0)
        return;
    RunScript(QStringLiteral("window.lumoRelease && window.lumoRelease(%1, %2)")
                  .arg(token)
                  .arg(VDHtmlDialog::CancelsClick(answer) ? QStringLiteral("true") : QStringLiteral("false")));
}

void VDHtmlView::Caught(const QUrl &url, const QUrl &source, const QByteArray &posted)
{
    QPointer<VDHtmlView> self(this);
    QTimer::singleShot(0, this, [self, url, source, posted] {
        if (self && self->m_dialog)
            self->m_dialog->OnBeforeNavigate(url, source, posted);
    });
}

bool VDHtmlView::ReadForm(VDHtmlForm &form)
{
    if (!m_loaded)
        return false;
    const QString script = QStringLiteral(
        "(function(){var out=[];var els=document.querySelectorAll('%1');"
        "for(var i=0;i<els.length;i++){var e=els[i];var tag=e.tagName;"
        "out.push({id:e.id||'',name:e.getAttribute('name')||'',"
        "type:tag=='INPUT'?(e.type||'text'):(tag=='SELECT'||tag=='TEXTAREA'?tag.toLowerCase():''),"
        "value:(typeof e.value==='string')?e.value:'',checked:!!e.checked});}"
        "return JSON.stringify(out);})()").arg(QLatin1String(kFields));
    // A freshly loaded page now and then drops the first script run in our
    // script world: the read is asked again every second until it answers
    // or the time is up.
    bool answered = false;
    QString json;
    QElapsedTimer clock;
    clock.start();
    while (!answered && clock.elapsed() < kReadTimeoutMs) {
        QEventLoop loop;
        QPointer<QEventLoop> guard(&loop);
        page()->runJavaScript(script, VDHtmlProfile::World, [&answered, &json, guard](const QVariant &result) {
            if (!guard || answered)
                return;
            answered = true;
            json = result.toString();
            guard->quit();
        });
        QTimer::singleShot(kReadRetryMs, &loop, &QEventLoop::quit);
        if (!answered)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!answered) {
        qWarning() << "html: the page did not answer the read of its fields";
        return false;
    }
    return form.FromJson(json.toUtf8());
}

void VDHtmlView::WriteForm(const VDHtmlForm &form)
{
    RunScript(QStringLiteral(
        "(function(c){var els=document.querySelectorAll('%1');"
        "c.changes.forEach(function(x){var e=els[x.index];if(!e)return;"
        "if(e.type=='checkbox'||e.type=='radio')e.checked=x.checked;else e.value=x.value;});"
        "if(c.focus){var f=document.getElementById(c.focus)||document.getElementsByName(c.focus)[0];"
        "if(f)f.focus();}})(%2)").arg(QLatin1String(kFields), QString::fromUtf8(form.ChangesToJson())));
}

void VDHtmlView::SetElementText(const QString &id, const QString &text)
{
    RunScript(QStringLiteral("(function(a){var e=document.getElementById(a[0]);if(e)e.innerText=a[1];})(%1)")
                  .arg(jsArgs({id, text})));
}

void VDHtmlView::SetElementHtml(const QString &id, const QString &html)
{
    RunScript(QStringLiteral("(function(a){var e=document.getElementById(a[0]);if(e)e.innerHTML=a[1];})(%1)")
                  .arg(jsArgs({id, html})));
}

void VDHtmlView::SetElementShown(const QString &id, bool shown)
{
    RunScript(QStringLiteral("(function(a){var e=document.getElementById(a[0]);if(e)e.style.display=a[1];})(%1)")
                  .arg(jsArgs({id, shown ? QString() : QStringLiteral("none")})));
}

void VDHtmlView::Navigate(const QUrl &url)
{
    m_loaded = false;
    m_connected = false;
    load(url);
}

void VDHtmlView::RunScript(const QString &script)
{
    if (m_loaded)
        page()->runJavaScript(script, VDHtmlProfile::World);
}
