/*
 * Switches Qt's own interface texts to the chosen language. Install first removes what an earlier
 * call put in place, then for Italian loads Qt's qtbase translation and adds a small translator
 * for the texts that file misses. Both objects stay in one static holder, since Qt does not take
 * ownership of installed translators.
 */
#include "VQtTexts.h"

#include "VfcText_p.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace {
// Qt's Italian file knows the file dialog's type names under the context
// they had before Qt 6 ("QFileIconProvider"); Qt 6 asks under a new one and
// so shows "Folder" in an Italian window. These few come from our table.
class QtTextGaps : public QTranslator {
public:
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        struct Gap {
            const char *source;
            int id;
        };
        static const Gap gaps[] = {{"Folder", 340}, {"Drive", 341}, {"File", 342}, {"Shortcut", 343}, {"Alias", 344}};
        if (!context || !sourceText || qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return QString();
        for (const Gap &gap : gaps) {
            if (qstrcmp(sourceText, gap.source) == 0)
                return VfcText(gap.id);
        }
        // A null string means "not found", and Qt then asks the next translator.
        return QString();
    }
    // A translator with no loaded file reports itself empty, and installTranslator returns false
    // for an empty one.
    bool isEmpty() const override { return false; }
};

struct Installed {
    std::unique_ptr<QTranslator> qt;
    std::unique_ptr<QTranslator> gaps;
};

Installed &installed()
{
    static Installed translators;
    return translators;
}

void removeInstalled()
{
    // Each translator is taken out of the application before reset deletes it; empty slots are
    // skipped, so repeated calls do no harm.
    for (std::unique_ptr<QTranslator> *translator : {&installed().gaps, &installed().qt}) {
        if (*translator)
            QCoreApplication::removeTranslator(translator->get());
        translator->reset();
    }
}
} // namespace

bool VQtTexts::Install(VResourceLanguage::Language language)
{
    if (!QCoreApplication::instance())
        return false;
    removeInstalled();
    // Qt's source texts are already English, so having no translator is the finished state.
    if (language == VResourceLanguage::English)
        return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::Italian), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator.get()))
        return false;
    installed().qt = std::move(translator);
    // Installed after the qtbase file because Qt searches the latest translator first. If this one
    // is refused, the result is still true, as the main translation is in place.
    auto gaps = std::make_unique<QtTextGaps>();
    if (QCoreApplication::installTranslator(gaps.get()))
        installed().gaps = std::move(gaps);
    return true;
}
