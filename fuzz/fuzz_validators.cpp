// SPDX-License-Identifier: MIT
// Runs the validators' validate() and fixup() over arbitrary text with an
// arbitrary range. The input is a header and the text (UTF-8):
//   byte 0        bits 0-1: the validator (0 int with a range, 1 int with the
//                 default range, 2 double with a range, 3 double with the
//                 default range); bit 2: fixToMiddle; bit 3: scientific notation
//   bytes 1-8     bottom and top: two little-endian 32-bit integers (int), or
//                 their values divided by 1000 (double)
//   byte 9        decimals (signed)
//   byte 10       the cursor position given to validate()
// Besides not crashing, two properties are checked (a violation aborts):
// - an integer the int validator accepts lies in its range;
// - fixup() of a text the double validator accepts writes back its value,
//   rounded to 6 significant digits.
#include "fuzz_quiet.h"
#include "controls/wid_doublevalidator.h"
#include "controls/wid_intvalidator.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const size_t headerSize = 11;

qint32 int32At(const uint8_t* data)
{
    return qint32(quint32(data[0]) | quint32(data[1]) << 8 | quint32(data[2]) << 16 | quint32(data[3]) << 24);
}

[[noreturn]] void fail(const char* what, const QString& input, const QString& output)
{
    std::fprintf(stderr, "fuzz_validators: %s\ninput:  \"%s\"\noutput: \"%s\"\n", what,
        input.toUtf8().constData(), output.toUtf8().constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication application(*argc, *argv);
    vwFuzzSilenceQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < headerSize)
        return 0;
    const int kind = data[0] & 3;
    const bool fixToMiddle = data[0] & 4;
    const bool scientific = data[0] & 8;
    const qint32 bottom = int32At(data + 1);
    const qint32 top = int32At(data + 5);
    const int decimals = int(int8_t(data[9]));
    const QString text
        = QString::fromUtf8(reinterpret_cast<const char*>(data) + headerSize, qsizetype(size - headerSize));
    const int position = text.isEmpty() ? 0 : int(data[10] % (text.size() + 1));

    if (kind < 2) {
        std::unique_ptr<WID_IntValidator> validator = kind == 0
            ? std::make_unique<WID_IntValidator>(bottom, top, nullptr)
            : std::make_unique<WID_IntValidator>();
        validator->setLocale(QLocale::c());
        QString input = text;
        int pos = position;
        if (validator->validate(input, pos) == QValidator::Acceptable) {
            bool ok = false;
            const qlonglong value = QLocale::c().toLongLong(input, &ok);
            if (ok && (value < validator->bottom() || value > validator->top()))
                fail("an accepted integer lies outside the range", text, input);
        }
        validator->fixup(input);
        pos = 0;
        validator->validate(input, pos);
        return 0;
    }

    std::unique_ptr<WID_DoubleValidator> validator = kind == 2
        ? std::make_unique<WID_DoubleValidator>(
            bottom / 1000.0, top / 1000.0, decimals, nullptr, "fuzz", fixToMiddle)
        : std::make_unique<WID_DoubleValidator>(nullptr, "fuzz", fixToMiddle);
    validator->setNotation(
        scientific ? QDoubleValidator::ScientificNotation : QDoubleValidator::StandardNotation);
    QString input = text;
    int pos = position;
    const QValidator::State state = validator->validate(input, pos);
    QString fixed = input;
    validator->fixup(fixed);
    if (state == QValidator::Acceptable) {
        bool ok = false;
        const double value = QLocale::c().toDouble(input, &ok);
        if (ok && std::isfinite(value) && fixed != QString::number(value, 'g', 6))
            fail("fixup() changed the value of an accepted number", input, fixed);
    }
    pos = 0;
    validator->validate(fixed, pos);
    return 0;
}
