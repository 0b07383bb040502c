#pragma once
#include "dedezov_export.h"
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

class VDHtmlForm;
class VDHtmlPage;
class VHTTPCommand;
struct VDHtmlDataExchange;

// The behaviour of a dialog whose face is an HTML page: command links (an
// address "quarzel:<command>" runs a command of the dialog instead of
// loading), links into help books (".chm::/"), the exchange of variables
// with the page's text fields, option buttons and check boxes in the
// suite's number and date formats, and the clicks and focus losses of the
// page's elements. The window that shows the page (VDHtmlDialogWnd) forwards
// to it; derived dialogs override the handlers and DoDataExchange.
//
// Command links run only when the page that holds them is one of the
// program's own (VDHtmlUrlPolicy); a link anywhere else is logged and
// ignored.
class DEDEZOV_EXPORT VDHtmlDialog {
public:
    // The handlers' answer for "not handled".
    static constexpr long DISP_E_MEMBERNOTFOUND = -2147352573L; // 0x80020003

    VDHtmlDialog();
    virtual ~VDHtmlDialog();
    VDHtmlDialog(const VDHtmlDialog &) = delete;
    VDHtmlDialog &operator=(const VDHtmlDialog &) = delete;

    // The page the window shows first (empty: none).
    void SetHtmlUrl(const QUrl &url) { m_url = url; }
    const QUrl &GetHtmlUrl() const { return m_url; }
    // The loaded page (not owned; null when there is no window).
    void SetDocument(VDHtmlPage *page) { m_page = page; }
    VDHtmlPage *GetDocument() const { return m_page; }

    // Reads the page's fields, runs DoDataExchange and writes back what
    // changed; false when a field did not read (its message was shown and
    // it gets the focus). Without a page nothing is exchanged: true.
    bool UpdateData(bool saveAndValidate = true);
    virtual void DoDataExchange(VDHtmlDataExchange *dx);
    // Before the page's fields are read for an exchange (a dialog that
    // writes parts of the page writes them here, so that the exchange sees
    // them).
    virtual void OnBeforeExchange(bool saveAndValidate);

    // Element events; DISP_E_MEMBERNOTFOUND when not handled. A click
    // handler's other answers say whether the element's own action (a link
    // followed, a box ticked) goes on: 0 yes, anything else cancels it.
    virtual long OnHtmlOnClick(const QString &elementId);
    static bool CancelsClick(long answer) { return answer != DISP_E_MEMBERNOTFOUND && answer != 0; }
    virtual long OnHtmlOnFocusOut(const QString &elementId);
    // A command link; 1 handled. By default the help commands "helpfind"
    // (the posted field "textfind") and "helpindex".
    virtual int OnHtmlCommand(VHTTPCommand &command, const QByteArray &postedData);
    // A page finished loading.
    virtual void OnDocumentComplete(const QUrl &url);

    // Every navigation of the page (source: the page that holds the link);
    // true when it was taken care of here and must not load.
    bool OnBeforeNavigate(const QUrl &url, const QUrl &source, const QByteArray &postedData);
    // Whether OnBeforeNavigate takes the address (a command or help link),
    // so that a window cancels the navigation and hands it over.
    static bool IsCaughtAddress(const QUrl &url);

    // Data exchange -----------------------------------------------------------
    static void DDX_DHtml_Text_Value(VDHtmlDataExchange *dx, const QString &id, QString &value);
    static void DDX_DHtml_Text_Value(VDHtmlDataExchange *dx, const QString &id, long &value);
    static void DDX_DHtml_Text_Value(VDHtmlDataExchange *dx, const QString &id, double &value, const QString &format);
    static void DDX_DHtml_Text_Value(VDHtmlDataExchange *dx, const QString &id, QDateTime &value,
                                     const QString &format);
    static void DDX_DHtml_Radio_Value(VDHtmlDataExchange *dx, const QString &name, QString &value);
    static void DDX_DHtml_Radio_Value(VDHtmlDataExchange *dx, const QString &name, long &value);
    // The values of the checked boxes joined by ";".
    static void DDX_DHtml_CheckBox_Value(VDHtmlDataExchange *dx, const QString &name, QString &value);
    static void DDX_DHtml_CheckBox_Value(VDHtmlDataExchange *dx, const QString &name, int &value);
    static void DDX_DHtml_CheckBox_Value(VDHtmlDataExchange *dx, const QString &name, QList<long> &value);
    // The same on a form without an exchange; save non-zero: page to variable.
    static void DDX_DHtml_Radio_Value(VDHtmlForm &form, const QString &name, QString &value, int save);
    static void DDX_DHtml_CheckBox_Value(VDHtmlForm &form, const QString &name, QString &value, int save);

protected:
    // The help book and topic of a ".chm::/" address; false when it is none.
    static bool HelpLink(const QUrl &url, QString &book, QString &topic);

private:
    static void Fail(VDHtmlDataExchange *dx, const QString &id, const QString &message);

    QUrl m_url;
    VDHtmlPage *m_page = nullptr;
};
