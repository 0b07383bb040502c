#pragma once
#include "dedezov_export.h"
#include "VArchiviRiepilogoTags.h"

#include <functional>

// The laws summary: the laws ("{legge}" .. "{fine legge}") of the rich texts
// of one database, their substitution and the removal of laws no text uses.
// At most one exists per process (s_pLeggi); the archive library's
// VArchiviLeggi() opens or refreshes it.
class DEDEZOV_EXPORT VArchiviRiepilogoLeggi : public VArchiviRiepilogoTags {
public:
    explicit VArchiviRiepilogoLeggi(VdbDatabase *database = nullptr);
    ~VArchiviRiepilogoLeggi() override;

    bool IsLeggiDatabaseValid() const { return IsDatabaseValid(); }
    void AnalizeLeggiInDocument(const VEditorDocument &document, long idArchivio, long id, const QString &sezione,
                                int kind)
    {
        AnalizeInDocument(document, idArchivio, id, sezione, kind);
    }
    static void ReplaceLegge(VEditorDocument &document, const QString &oldText, const QString &newText);

    // Sostituisci: asks, then replaces every shown law that has a
    // substitution. 0 when the user said no or changes are not allowed.
    int OnBnClickedBtnSost();
    // Elimina: asks, then deletes the laws no text uses.
    int OnBnClickedBtnDel();

    // The one summary: made (on the current database) and shown in the
    // window the desktop installs, which refreshes it. Answers 1 when the
    // window shows; 0, saying why, without a window.
    static int Show();
    // Ends the one summary (its window closed).
    static void Destroy();
    static VArchiviRiepilogoLeggi *s_pLeggi;
    // The window over the summary: shows it (made on first use) and
    // answers 1, or says why it cannot and answers 0.
    using Window = std::function<int(VArchiviRiepilogoLeggi &)>;
    static void SetWindow(Window window);
};
