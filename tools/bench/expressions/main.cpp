// Prepares the quantity expression "Lunghezza" * "Altezza" * 2 once and
// evaluates it N times (default 1,000,000) over a list of 50 parameters,
// as the quantity column does for every element; prints evaluations per
// second.
#include "VParserExpression.h"

#include <QElapsedTimer>
#include <QList>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Param {
    QString name;
    double value;
};

// Looks quoted names up without regard to case, as the element parser does,
// remembering where each name was found so that the next evaluation over the
// same list tries that entry first.
class ParamParser : public VParserExpression {
public:
    const QList<Param> *params = nullptr;

protected:
    void ResolveName(int index, const Name_t &name, VParserResult &result) override
    {
        if (hints.size() <= size_t(index))
            hints.resize(size_t(index) + 1, -1);
        int &hint = hints[size_t(index)];
        if (params && name.quoted) {
            if (hint >= 0 && hint < params->size()
                && params->at(hint).name.compare(name.name, Qt::CaseInsensitive) == 0) {
                result.SetNumber(params->at(hint).value);
                return;
            }
            for (int i = 0; i < params->size(); ++i) {
                if (params->at(i).name.compare(name.name, Qt::CaseInsensitive) == 0) {
                    hint = i;
                    result.SetNumber(params->at(i).value);
                    return;
                }
            }
        }
        VParserExpression::ResolveName(index, name, result);
    }

private:
    std::vector<int> hints;
};

} // namespace

int main(int argc, char **argv)
{
    const long n = argc > 1 ? std::atol(argv[1]) : 1000000;
    QList<Param> params;
    for (int i = 0; i < 48; ++i)
        params.append({QStringLiteral("Parametro %1").arg(i, 2, 10, QLatin1Char('0')), double(i)});
    params.insert(17, {QStringLiteral("Lunghezza"), 4.5});
    params.insert(33, {QStringLiteral("Altezza"), 2.75});

    ParamParser parser;
    parser.params = &params;
    parser.Prepare(VParserString(QStringLiteral("\"lunghezza\" * \"ALTEZZA\" * 2")));

    QElapsedTimer timer;
    timer.start();
    double sum = 0;
    VParserResult result;
    for (long i = 0; i < n; ++i) {
        params[17].value = double(i % 100); // a new element's value each time
        parser.Evaluate(result);
        sum += result.GetValue();
    }
    const qint64 ns = std::max<qint64>(timer.nsecsElapsed(), 1);
    const double expected = 2.75 * 2 * (double(n / 100) * 4950.0 + [n] {
        double s = 0;
        for (long i = 0; i < n % 100; ++i)
            s += double(i);
        return s;
    }());
    if (std::abs(sum - expected) > 1e-6 * std::max(1.0, expected)) {
        std::fprintf(stderr, "wrong sum %f, expected %f\n", sum, expected);
        return 1;
    }
    std::printf("%ld evaluations over %lld parameters in %.1f ms: %.0f evaluations/s\n", n,
                static_cast<long long>(params.size()), ns / 1e6, double(n) * 1e9 / double(ns));
    return 0;
}
