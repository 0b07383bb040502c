/*
 * Moves filter criteria into a combo state and back, the direction chosen by saveAndValidate. The
 * number, long and date functions share one template and supply their own formatting, parser,
 * error message and clearing step. Text has its own version because nothing typed there can fail
 * to parse. A failure sets dx.failed, which is not reset here, so a caller reusing the object must
 * clear it.
 */
#include "VFilterDataExchange.h"
#include "VDate.h"
#include "VFilterNodes_p.h"
#include "VNumber.h"

namespace {

// The shared shape: into the control, or read back with parse(text) for a
// typed value.
template <typename Parse>
void exchange(VFilterDataExchange &dx, VFilterComboState &combo, int &noValue, int &applied, const QString &shown,
              Parse parse, const QString &message, const std::function<void()> &clear)
{
    if (!dx.saveAndValidate) {
        // A fresh state has selected -1, so a typed value sets only the text: applied 1 with
        // noValue 0 gives selected -1 and the shown text.
        combo = VFilterComboState();
        if (!applied)
            combo.selected = 0;
        else if (noValue)
            combo.selected = 1;
        else
            combo.text = shown;
        return;
    }
    // Blanks alone count as empty and remove the filter. The entry 1 test must stay, because
    // choosing the no-value entry may come with an empty text.
    if (combo.selected == 0 || (combo.selected != 1 && combo.text.trimmed().isEmpty())) {
        clear();
        noValue = 1;
        applied = 0;
        return;
    }
    if (combo.selected == 1) {
        clear();
        noValue = 1;
        applied = 1;
        return;
    }
    // parse stores the value itself on success, and the flags change only after it, so a refused
    // text leaves value, noValue and applied as they were.
    if (!parse(combo.text)) {
        VFilterMessage(message);
        dx.failed = true;
        return;
    }
    noValue = 0;
    applied = 1;
}

} // namespace

void DDX_VFilterNumber(VFilterDataExchange &dx, VFilterComboState &combo, double &value, int &noValue, int &applied,
                       const QString &format)
{
    exchange(
        dx, combo, noValue, applied, VNumber(value, format),
        [&](const QString &text) {
            // Parsing goes into a local copy, so value is written only once the text has been
            // accepted.
            double read = value;
            if (!VNumber(text, format, read))
                return false;
            value = read;
            return true;
        },
        VNumberMessage(format), [&] { value = 0; });
}

void DDX_VFilterNumberLong(VFilterDataExchange &dx, VFilterComboState &combo, qint32 &value, int &noValue, int &applied)
{
    exchange(
        dx, combo, noValue, applied, VNumberLong(value),
        [&](const QString &text) {
            long read = 0;
            if (!VNumberLong(text, read))
                return false;
            value = qint32(read);
            return true;
        },
        VNumberMessage(), [&] { value = 0; });
}

void DDX_VFilterDate(VFilterDataExchange &dx, VFilterComboState &combo, qint64 &date, int &noValue, int &applied,
                     const QString &pattern)
{
    exchange(
        dx, combo, noValue, applied, date ? VDate(VDateConvert(date), pattern) : QString(),
        [&](const QString &text) {
            QDateTime read;
            if (!VDate(text, pattern, read))
                return false;
            // The time of day is dropped, so whatever time the pattern lets through, midnight of
            // that day is stored.
            date = VDateConvert(QDateTime(read.date(), QTime(0, 0)));
            return true;
        },
        VDateMessage(pattern), [&] { date = 0; });
}

// There is no noValue flag: applied 1 with an empty text plays that part. Unlike the other
// exchanges, the typed text is not trimmed, so a single blank is kept as a filter text.
void DDX_VFilterText(VFilterDataExchange &dx, VFilterComboState &combo, QString &text, int &applied)
{
    if (!dx.saveAndValidate) {
        combo = VFilterComboState();
        if (!applied)
            combo.selected = 0;
        else if (text.isEmpty())
            combo.selected = 1;
        else
            combo.text = text;
        return;
    }
    if (combo.selected == 0 || (combo.selected != 1 && combo.text.isEmpty())) {
        text.clear();
        applied = 0;
    } else if (combo.selected == 1) {
        text.clear();
        applied = 1;
    } else {
        text = combo.text;
        applied = 1;
    }
}
