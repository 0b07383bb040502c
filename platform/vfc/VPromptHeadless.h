#pragma once
#include "vfc_export.h"
#include "VPrompt.h"

// Prompt without a screen: writes the text to the log and answers with the
// type's default button, as a user pressing Enter would.
class VFC_EXPORT VPromptHeadless : public VPrompt {
public:
    int MessageBox(const QString &text, unsigned type = MB_OK, int helpId = -1) override;
    // Logged only: no person answers it.
    void Notify(const QString &text, unsigned icon = MB_ICONINFORMATION, std::function<void()> answered = {}) override;
};
