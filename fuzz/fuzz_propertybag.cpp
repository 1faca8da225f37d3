// A picker read from a property bag of any entries: reading fails with a
// platform error or succeeds; writing never fails and reads back the same;
// a pick with whatever was read ends cleanly.
// The forms live across inputs (building widgets would cost most of each run): every input
// starts from a picker's start values, and a picker that picked is replaced, as a pick
// leaves its last result behind for the next.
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
#include <memory>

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

QString scrambleCase(const QString &key, quint8 bits)
{
    QString out = key;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (bits & (1u << (i % 8)))
            out[i] = out[i].isUpper() ? out[i].toLower() : out[i].toUpper();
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
        const QString key = which % 8 < 6 ? scrambleCase(QString::fromLatin1(keys[which % 8]), in.byte()) : in.text(32);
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
        txtDate->setText(QStringLiteral("unchanged"));
    }
};

std::unique_ptr<Host> &host(int which)
{
    static std::unique_ptr<Host> hosts[2];
    std::unique_ptr<Host> &h = hosts[which];
    if (!h)
        h = std::make_unique<Host>();
    else
        h->reset();
    return h;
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

// Acts as the user inside the pick's modal loop: OK as soon as the dialog shows.
void pickWithOk(hvDatePicker *picker)
{
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&timer] {
        frmHVCalendar *d = frmHVCalendar::instance();
        if (d->isVisible()) {
            timer.stop();
            d->cmdAction(0)->click();
        }
    });
    timer.start();
    picker->Show();
    timer.stop();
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
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    const bool pick = in.byte() & 1;
    PropertyBag bag = decodeBag(in);

    std::unique_ptr<Host> &first = host(0);
    bool read = true;
    try {
        first->picker->ReadProperties(bag);
    } catch (const PlatformError &e) {
        if (e.description().isEmpty())
            fail("a failed read must say why");
        read = false;
    }

    PropertyBag written;
    first->picker->WriteProperties(written);
    std::unique_ptr<Host> &again = host(1);
    try {
        again->picker->ReadProperties(written);
    } catch (const PlatformError &e) {
        fail("what a picker wrote does not read back:", e.description());
    }
    hvDatePicker *a = first->picker;
    hvDatePicker *b = again->picker;
    if (a->Caption() != b->Caption() || a->hvFormat() != b->hvFormat() || a->sCustom() != b->sCustom()
        || a->UseTime() != b->UseTime() || a->TimeFormat() != b->TimeFormat() || !sameText(a->ctlItem(), b->ctlItem()))
        fail("a written picker reads back different");

    if (read && pick) {
        pickWithOk(first->picker);
        if (frmHVCalendar::instance()->isVisible())
            fail("the dialog stayed open after the pick");
        first.reset();
    }
    return 0;
}
