#pragma once
#include "VArchivi.h"
#include "VArchiviComponents.h"
#include "VDHtmlForm.h"
#include "VDHtmlPage.h"
#include "VDockingPaneWizard.h"
#include "VDockingPaneWizardDHtmlDialog.h"
#include "VDockingPaneWizardSheet.h"
#include "VDockingPaneWizardHost.h"
#include "VdbDatabase.h"

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>
#include <algorithm>

// A page that keeps what the sheet writes: element texts and which
// elements are shown; its form is what a test puts there.
struct FakePage : VDHtmlPage {
    QHash<QString, QString> texts;
    QHash<QString, bool> shown;
    QList<QUrl> navigated;
    VDHtmlForm form;
    bool ReadForm(VDHtmlForm &out) override
    {
        out = form;
        return true;
    }
    void WriteForm(const VDHtmlForm &in) override
    {
        form = in;
        for (int i = 0; i < form.Count(); ++i)
            const_cast<VDHtmlForm::Element &>(form.At(i)).changed = false;
    }
    void SetElementText(const QString &id, const QString &text) override { texts[id] = text; }
    void SetElementHtml(const QString &id, const QString &html) override { texts[id] = html; }
    void SetElementShown(const QString &id, bool s) override { shown[id] = s; }
    void Navigate(const QUrl &url) override { navigated.append(url); }

    // "BNFC": which of Back, Next, Finish, Cancel are shown.
    QString Links() const
    {
        QString out;
        const char *ids[] = {"WizardSpanBack", "WizardSpanNext", "WizardSpanFinish", "WizardSpanCancel"};
        const char marks[] = "BNFC";
        for (int i = 0; i < 4; ++i) {
            if (shown.value(QLatin1String(ids[i])))
                out += QLatin1Char(marks[i]);
        }
        return out;
    }
};

// A wizard whose first page chooses a kind (a number, or "tutti") and an
// element from two select elements; its second page is the template alone.
struct SelectWizard : VDockingPaneWizard {
    long kind = 2;
    QString name = QStringLiteral("Muro");
    int GetTotalPages() override { return 2; }
    int OnWizardSetActivePage(int page) override
    {
        if (page == 1)
            GetSheet()->SetHtmlPageView(99112);
        else
            GetSheet()->SetPageView(nullptr);
        return 1;
    }
    void HtmlPageViewDoDataExchange(VDHtmlDataExchange *dx, int page) override
    {
        if (page != 1)
            return;
        VDockingPaneWizardSheet::DDX_HtmlPageView_Select_Value(dx, QStringLiteral("kind"), kind);
        VDockingPaneWizardSheet::DDX_HtmlPageView_Select_Value(dx, QStringLiteral("name"), name);
    }
};

struct FakeHost : VDockingPaneWizardHost {
    FakePage pageView;
    int closed = 0;
    void ShowHtmlPageView(VDockingPaneWizardDHtmlDialog *view) override { view->SetDocument(&pageView); }
    void ShowPageWindow(QObject *) override {}
    void PostWizardClose() override { ++closed; }
    void SetShowFrame(long) override {}
    void SetShowPane(const VRuntimeClass *) override {}
};

// Ticks the boxes (or option buttons) of that name whose values are given,
// as a user leaves them; adds them to the page when it has none yet.
inline void tick(VDHtmlForm &form, const QString &name, const QString &type, const QStringList &values,
                 const QStringList &checked)
{
    for (const QString &v : values) {
        VDHtmlForm::Element e;
        e.name = name;
        e.type = type;
        e.value = v;
        e.checked = checked.contains(v);
        bool found = false;
        for (int i = 0; i < form.Count(); ++i) {
            if (form.At(i).name == name && form.At(i).value == v) {
                form.SetChecked(i, e.checked);
                found = true;
            }
        }
        if (!found)
            form.Append(e);
    }
}

// An archive that records what the component wizards tell it.
class TestArchivio : public VArchivi {
public:
    ~TestArchivio() override { Close(); }
    int GetType() override { return 1; }
    int Import(VArchive &, VdbTableMaps *, VProgress *) override { return 0; }
    QList<int> changes;
    int refuseSave = 0;
    int OnSaveComponent(int, int) override { return refuseSave ? 0 : 1; }
    void OnChangeComponent(VArchiviComponentWizardSheet *, int on) override { changes.append(on); }
};

// The archive's components as stored, in code order.
inline QString components(VdbDatabase *db, long id)
{
    QStringList codes;
    QSqlQuery q = db->Query(QStringLiteral("SELECT Component FROM ArchiviComponent WHERE IdArchivio=? ORDER BY Component"),
                            {qint64(id)});
    while (q.next())
        codes.append(q.value(0).toString());
    return codes.join(QLatin1Char(','));
}


// The archive's components in memory, in code order.
inline QString inMemory(VArchivi &archive)
{
    QList<int> codes = archive.GetComponents().GetCodes();
    std::sort(codes.begin(), codes.end());
    QStringList out;
    for (int c : codes)
        out.append(QString::number(c));
    return out.join(QLatin1Char(','));
}
