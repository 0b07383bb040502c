#pragma once
#include "dedezov_export.h"
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class QObject;
class VEditorDocument;
class VProgress;

// The short-description wizard: creates or removes the short description
// ("{breve}" .. "{fine breve}") or the summary ("{riassunto}" ..
// "{fine riassunto}") in many rich texts at once, by a rule, separately in
// each language section. It holds the choices of its three pages (type,
// elements, rule) and applies them to one stored text at a time (DoBreve);
// where the texts come from is the subclass's business: it answers whether
// a selection exists and loops over its records in LoopSelected / LoopAll.
class DEDEZOV_EXPORT VBreve {
public:
    enum Operation { Create = 0, Destroy = 1 };
    enum Kind { Short = 0, Summary = 1 };
    enum Scope { All = 0, Selected = 1 };
    enum Page { PageType = 0, PageElement = 1, PageRule = 2, PageNone = -1 };

    explicit VBreve(QObject *parent = nullptr, unsigned startPage = 0);
    virtual ~VBreve();

    // The choices of the pages.
    int m_nOperation = Create;
    int m_nKind = Short;
    int m_nScope = All;
    int m_bCharacters = 0;
    int m_bFirstParagraph = 0;
    int m_bFullStop = 1;
    qint64 m_nCharacters = 80;

    QObject *GetParent() const { return m_parent; }
    unsigned GetStartPage() const { return m_nStartPage; }

    // Applies the choices to one stored rich text; non-zero when it changed,
    // the buffer then holding the new text.
    int DoBreve(QByteArray &buffer);

    // --- the wizard's flow ---
    // The page after page (the rule page only when creating); PageNone at the end.
    int NextPage(int page) const;
    // Whether the rule page's values may be kept: N in 1..2147483647 and at
    // least one rule ticked; else message 15283 and false.
    bool CheckRule() const;
    // Finish: runs the loop of the chosen scope with a progress window;
    // false when the choices cannot be kept.
    bool Finish(int activePage);
    // The progress of the running loop (null outside Finish).
    VProgress *GetProgress() const { return m_progress.get(); }

    // Runs the wizard modally; 1 (OK) when the user finished it. The widget
    // library installs the runner; without one nothing is shown and 0 comes back.
    using Runner = std::function<int(VBreve &wizard)>;
    static void SetRunner(Runner runner);
    int DoModal();

    // The subclass's part.
    virtual int IsElementSelected();
    virtual void LoopSelected(VProgress &progress);
    virtual void LoopAll(VProgress &progress);

    // Key names, brought to compare form before every comparison.
    static const QString s_strBreve;
    static const QString s_strFineBreve;
    static const QString s_strRiassunto;
    static const QString s_strFineRiassunto;

protected:
    int CreateBreve(VEditorDocument &document, const QString &start, const QString &end, int summary);
    int DestroyBreve(VEditorDocument &document, const QString &start, const QString &end);

private:
    int apply(VEditorDocument &document);

    QObject *m_parent;
    unsigned m_nStartPage;
    std::unique_ptr<VProgress> m_progress;
};
