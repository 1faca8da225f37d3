// A picker read from a property bag of any entries: reading fails with a
// platform error or succeeds; writing never fails and reads back the same;
// a pick with whatever was read ends cleanly.
// The forms live across inputs (building widgets would cost most of each run): every input
// starts from a newly placed picker's property values and a dialog put back to today, as a
// new picker leaves it. What a pick leaves behind in the picker (its last result, which the
// next time pick opens on) and in the dialog (the time texts of the last OK) carries over.
#include "calendar/frmHVCalendar.h"
#include "picker/hvDatePicker.h"
#include "platform/ClassTable.h"
#include "platform/Desktop.h"
#include "platform/PlatformError.h"
#include "platform/PropertyBag.h"
#include "platform/UserControl.h"
#include "platform/Value.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace Kalendo;

namespace {

[[noreturn]] void fail(const char *why, const QString &detail = QString())
{
    std::fprintf(stderr, "fuzz_propertybag: %s %s\n", why, qPrintable(detail));
    std::abort();
}

class Input
{
public:
    Input(const uint8_t *data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }
    bool atEnd() const { return m_pos >= m_size; }
    quint8 byte() { return atEnd() ? 0 : m_data[m_pos++]; }
    template<typename T>
    T number()
    {
        T v{};
        const size_t n = std::min(sizeof(T), m_size - std::min(m_pos, m_size));
        std::memcpy(&v, m_data + m_pos, n);
        m_pos += n;
        return v;
    }
    QString text(size_t maxBytes)
    {
        const size_t n = std::min<size_t>(number<quint16>() % (maxBytes + 1), m_size - std::min(m_pos, m_size));
        const QString s = QString::fromUtf8(reinterpret_cast<const char *>(m_data + m_pos), qsizetype(n));
        m_pos += n;
        return s;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// The keys are ASCII: flipping case by hand spares a Unicode case table per character.
QString scrambleCase(const char *key, quint8 bits)
{
    QString out = QString::fromLatin1(key);
    QChar *c = out.data();
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (bits & (1u << (i % 8)))
            c[i] = QChar(c[i].unicode() ^ 0x20);
    }
    return out;
}

QVariant decodeValue(Input &in)
{
    static const char *const names[] = {"txtDate", "TXTDATE", "txtDate ", " txtDate", "", "0", "hvDatePicker1"};
    switch (in.byte() % 9) {
    case 0:
        return QVariant();
    case 1:
        return Value::integer(in.number<qint16>());
    case 2:
        return Value::longValue(in.number<qint32>());
    case 3:
        return Value::single(in.number<float>());
    case 4:
        return Value::doubleValue(in.number<double>());
    case 5:
        return Value::boolean(in.byte() & 1);
    case 6:
        return Value::text(in.text(4096));
    case 7: {
        const QDate day = QDate(100, 1, 1).addDays(in.number<quint32>() % (9900 * 366));
        return Value::date(QDateTime(day, QTime(0, 0).addSecs(int(in.number<quint32>() % 86400))));
    }
    default:
        return Value::text(QString::fromLatin1(names[in.byte() % 7]));
    }
}

PropertyBag decodeBag(Input &in)
{
    static const char *const keys[] = {"sCaption", "oCTLItem", "iFormat", "sCust", "bUseTime", "tFormat"};
    PropertyBag bag;
    for (int i = 0; i < 12 && !in.atEnd(); ++i) {
        const quint8 which = in.byte();
        const QString key = which % 8 < 6 ? scrambleCase(keys[which % 8], in.byte()) : in.text(32);
        const QVariant value = decodeValue(in);
        try {
            bag.WriteProperty(key, value);
        } catch (const PlatformError &) {
            // An empty key: the bag refuses it, as it should.
        }
    }
    return bag;
}

struct Host {
    QWidget form;
    QLineEdit *txtDate = nullptr;
    hvDatePicker *picker = nullptr;

    Host()
    {
        form.setObjectName(QStringLiteral("frmFuzz"));
        txtDate = new QLineEdit(&form);
        txtDate->setObjectName(QStringLiteral("txtDate"));
        txtDate->setText(QStringLiteral("unchanged"));
        const UserControl::ContainerScope scope;
        QWidget *w = ClassTable::create(QStringLiteral("Kalendo.hvDatePicker"), &form);
        picker = qobject_cast<hvDatePicker *>(w);
        if (!picker)
            fail("the class table made no picker");
        picker->setObjectName(QStringLiteral("hvDatePicker1"));
        picker->Initialize();
        picker->markSited();
    }

    // What ReadProperties sets, back to a newly placed picker's values.
    void reset()
    {
        picker->setCaption(QString());
        picker->setCtlItem(QVariant());
        picker->setHvFormat(hvDatePicker::SmallDate);
        picker->setSCustom(QString());
        picker->setUseTime(false);
        picker->setTimeFormat(QString());
        if (txtDate->text() != QLatin1String("unchanged"))
            txtDate->setText(QStringLiteral("unchanged"));
    }
};

// Never deleted, like the application they need.
Host &host(int which)
{
    static Host *hosts[2] = {new Host, new Host};
    return *hosts[which];
}

bool sameText(const QVariant &a, const QVariant &b)
{
    if (Value::kindOf(a) != Value::kindOf(b))
        return false;
    try {
        return Value::toText(a) == Value::toText(b);
    } catch (const PlatformError &) {
        return true;
    }
}

// Acts as the user inside the pick's modal loop: OK at its first turn, before the dialog is painted.
void pickWithOk(hvDatePicker *picker)
{
    frmHVCalendar *d = frmHVCalendar::instance();
    const auto ok = [d] {
        if (d->isVisible())
            d->findChild<QPushButton *>(QStringLiteral("cmdAction_0"))->click();
    };
    QMetaObject::invokeMethod(d, ok, Qt::QueuedConnection);
    QTimer again;
    again.setInterval(0);
    QObject::connect(&again, &QTimer::timeout, ok);
    again.start();
    picker->Show();
    again.stop();
    // A pick that failed before the dialog leaves the call pending: not for the next input.
    QCoreApplication::removePostedEvents(d, QEvent::MetaCall);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "fuzz_propertybag";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    Desktop::setMessageBoxHandler([](const Desktop::MessageBoxCall &call) {
        if (!call.text.startsWith(QLatin1String("Error:  ")))
            fail("a pick showed a message that is not a failure message:", call.text);
        return int(Desktop::Ok);
    });
    Desktop::setBeepHandler([] {});
    // Shown for its modal loop but never painted: painting would cost more than all the rest.
    frmHVCalendar::instance()->setAttribute(Qt::WA_DontShowOnScreen);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    // Of the inputs that ask for a pick, one in 64 picks, chosen by a hash of the whole input so
    // that mutants of a picking input mostly do not: a pick costs many times all the rest.
    const bool pick = (in.byte() & 1) && (qHashBits(data, size) & 63) == 0;
    PropertyBag bag = decodeBag(in);

    Host &first = host(0);
    // A read that fails half-way leaves the values before the failure; the second read never fails.
    first.reset();
    bool read = true;
    try {
        first.picker->ReadProperties(bag);
    } catch (const PlatformError &e) {
        if (e.description().isEmpty())
            fail("a failed read must say why");
        read = false;
    }

    PropertyBag written;
    first.picker->WriteProperties(written);
    Host &again = host(1);
    try {
        again.picker->ReadProperties(written);
    } catch (const PlatformError &e) {
        fail("what a picker wrote does not read back:", e.description());
    }
    hvDatePicker *a = first.picker;
    hvDatePicker *b = again.picker;
    if (a->Caption() != b->Caption() || a->hvFormat() != b->hvFormat() || a->sCustom() != b->sCustom()
        || a->UseTime() != b->UseTime() || a->TimeFormat() != b->TimeFormat() || !sameText(a->ctlItem(), b->ctlItem()))
        fail("a written picker reads back different");

    if (read && pick) {
        first.picker->Initialize();
        pickWithOk(first.picker);
        if (frmHVCalendar::instance()->isVisible())
            fail("the dialog stayed open after the pick");
    }
    return 0;
}
