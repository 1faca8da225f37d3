// A form description of any content is refused with error 321 or builds a
// form; a refused build leaves the form as it was, and whatever parses also
// reads back after being written.
#include "platform/Desktop.h"
#include "platform/FormDescription.h"
#include "platform/PlatformError.h"

#include <QApplication>
#include <QLocale>
#include <QWidget>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Aborting is what makes the fuzzer record the input as a crash; the reason goes to stderr first.
[[noreturn]] void fail(const char *why, const QString &detail = QString())
{
    std::fprintf(stderr, "fuzz_formdescription: %s %s\n", why, qPrintable(detail));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Must come before the QApplication, whose constructor picks the platform plugin; this one
    // needs no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QApplication keeps references to argc and argv, so both must outlive this function.
    static int argc = 1;
    static char name[] = "fuzz_formdescription";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    // Nothing here may wait for a person.
    Kalendo::Desktop::setMessageBoxHandler([](const Kalendo::Desktop::MessageBoxCall &) { return int(Kalendo::Desktop::Ok); });
    Kalendo::Desktop::setBeepHandler([] {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace Kalendo;
    const QByteArray json(reinterpret_cast<const char *>(data), qsizetype(size));
    FormDescription description;
    try {
        description = FormDescription::fromJson(json, QStringLiteral("fuzz.json"));
    } catch (const FormDescriptionError &e) {
        if (e.number() != ErrorNumber::InvalidFileFormat || e.problem().isEmpty())
            fail("a refused description must say why with error 321:", e.description());
        // A refusal is a valid outcome, and it leaves no description to write or build from.
        return 0;
    }

    // Only acceptance is checked here: the second description is dropped, not compared with the
    // first.
    try {
        (void)FormDescription::fromJson(description.toJson(), QStringLiteral("written.json"));
    } catch (const FormDescriptionError &e) {
        fail("a description that was read does not read back:", e.description());
    }

    // Made anew for each input, with known values that the check after a failed build compares
    // against; its child widgets are destroyed with it.
    QWidget form;
    form.setObjectName(QStringLiteral("before"));
    form.setWindowTitle(QStringLiteral("before"));
    form.resize(10, 10);
    try {
        description.populate(&form);
    } catch (const PlatformError &) {
        // Direct children are enough, since any deeper widget hangs below one of them.
        if (!form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty()
            || form.objectName() != QLatin1String("before") || form.windowTitle() != QLatin1String("before")
            || form.size() != QSize(10, 10))
            fail("a failed build left the form changed");
    }
    return 0;
}
