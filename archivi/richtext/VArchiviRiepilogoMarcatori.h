#pragma once
#include "dedezov_export.h"
#include "VArchiviRiepilogoTags.h"

#include <functional>

// The markers summary: the markers ("{tag}" .. "{fine tag}") of the rich
// texts of one database, their substitution and their removal from the
// texts. At most one exists per process (s_pMarcatori).
class DEDEZOV_EXPORT VArchiviRiepilogoMarcatori : public VArchiviRiepilogoTags {
public:
    explicit VArchiviRiepilogoMarcatori(VdbDatabase *database = nullptr);
    ~VArchiviRiepilogoMarcatori() override;

    bool IsMarcatoriDatabaseValid() const { return IsDatabaseValid(); }
    void AnalizeMarcatoriInDocument(const VEditorDocument &document, long idArchivio, long id, const QString &sezione,
                                    int kind)
    {
        AnalizeInDocument(document, idArchivio, id, sezione, kind);
    }
    static void ReplaceMarcatore(VEditorDocument &document, const QString &oldText, const QString &newText);

    // Replaces the shown markers by their substitutions, or removes them
    // (spans and keys) from the shown elements; then every filter is reset
    // and the summary refreshed. Returns as Substitute.
    int SostituisciMarcatori(bool remove);
    // The buttons: ask first.
    int OnBnClickedBtnSost();
    int OnBnClickedBtnDel();

    static int Show();
    static void Destroy();
    static VArchiviRiepilogoMarcatori *s_pMarcatori;
    // The window over the summary: shows it (made on first use) and
    // answers 1, or says why it cannot and answers 0.
    using Window = std::function<int(VArchiviRiepilogoMarcatori &)>;
    static void SetWindow(Window window);
};
