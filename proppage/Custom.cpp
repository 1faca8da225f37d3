#include "proppage/Custom.h"

#include "platform/Automation.h"
#include "platform/Desktop.h"
#include "platform/Forms.h"
#include "platform/PlatformError.h"
#include "platform/Translations.h"
#include "platform/Value.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace Kalendo {

namespace {

constexpr int DesignWidth = 4560;
constexpr int DesignHeight = 3975;
constexpr int ExtentCustom = 4005;
constexpr int ExtentPlain = 3030;
constexpr int TimeTopCustom = 2760;
constexpr int CustomStyle = 3;

constexpr auto ErrorTitle = "Halvane DatePicker";

//! The host form from a ParentForm value: no object is no form (nullptr); an object that is no form is 13.
QWidget *formFrom(const QVariant &v)
{
    QObject *object = nullptr;
    if (v.metaType().flags() & QMetaType::PointerToQObject)
        object = v.value<QObject *>();
    else
        object = Value::toObject(v);
    if (!object)
        return nullptr;
    auto *form = qobject_cast<QWidget *>(object);
    if (!form)
        throw PlatformError(ErrorNumber::TypeMismatch);
    return form;
}

//! A 16-bit integer; an enumeration value (a Q_ENUM property) counts as its number.
qint16 toInteger(const QVariant &v)
{
    if (v.metaType().flags() & QMetaType::IsEnumeration)
        return Value::toInteger(Value::longValue(v.toInt()));
    return Value::toInteger(v);
}

//! A combo box's ListIndex set: -1 selects nothing, an index past the list is refused with 380.
void setListIndex(QComboBox *combo, int index)
{
    if (index < -1 || index >= combo->count())
        throw PlatformError(ErrorNumber::InvalidPropertyValue);
    combo->setCurrentIndex(index);
}

// Member-not-found skips the step it happened in and loading goes on; any
// other failure ends the loading at once. False when the step was skipped.
template<typename Step>
bool loadingStep(Step &&body)
{
    try {
        body();
        return true;
    } catch (const PlatformError &e) {
        if (e.number() != ErrorNumber::MemberNotFound)
            throw;
        return false;
    }
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &caption)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setAccessibleName(caption);
    label->setAutoFillBackground(false);
    return label;
}

QLineEdit *makeTextBox(QWidget *parent, const char *name, const QString &accessibleName)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(accessibleName);
    return box;
}

QComboBox *makeDropDownList(QWidget *parent, const char *name, const QString &accessibleName)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setAccessibleName(accessibleName);
    combo->setEditable(false);
    return combo;
}

} // namespace

Custom::Custom(QWidget *parent)
    : PropertyPage(parent)
{
    Translations::ensureLoaded();
    Translations::applyLayoutDirection(this);
    m_layout.setWindow(this);
    // The custom row and the time controls take turns at the same place.
    m_layout.setHiddenKeepsRoom(false);
    setObjectName(QStringLiteral("Custom"));
    setCaption(tr("Custom"));
    setAccessibleName(tr("Custom"));

    m_lblCaption = makeLabel(this, "lblCaption", tr("Caption"));
    m_txtCaption = makeTextBox(this, "txtCaption", tr("Caption"));
    m_lblctlItem = makeLabel(this, "lblctlItem", tr("Bound Control"));
    m_cboControls = makeDropDownList(this, "cboControls", tr("Bound Control"));
    m_lblFormat = makeLabel(this, "lblFormat", tr("Format"));
    m_cboFormat = makeDropDownList(this, "cboFormat", tr("Format"));
    // The list index is the date style, whatever the language of the item texts.
    m_cboFormat->addItems({tr("0 - Short Date "), tr("1 - Med Date "), tr("2 - Long Date "), tr("3 - Custom")});
    // A list box selects its first item on the first insertion; the page starts with none.
    m_cboFormat->setCurrentIndex(-1);
    m_lblCustom = makeLabel(this, "lblCustom", tr("Custom"));
    m_txtCustom = makeTextBox(this, "txtCustom", tr("Custom"));

    m_chkTime = new QCheckBox(tr("Return Time"), this);
    m_chkTime->setObjectName(QStringLiteral("chkTime"));
    m_chkTime->setAccessibleName(tr("Return Time"));

    m_fraTime = new QGroupBox(tr("Time Format"), this);
    m_fraTime->setObjectName(QStringLiteral("fraTime"));
    m_fraTime->setAccessibleName(tr("Time Format"));
    // The caption sits on the frame's top line, so the options placed 240
    // twips down stand clear inside the frame.
    m_fraTime->setStyleSheet(QStringLiteral(
        "QGroupBox#fraTime { border: 1px solid palette(mid); border-radius: 2px; margin-top: 0.5em; }"
        "QGroupBox#fraTime::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }"));
    const QString optCaptions[2] = {tr("Normal (3:00 PM)"), tr("Military (15:00)")};
    for (int i = 0; i < 2; ++i) {
        m_optTime[i] = new QRadioButton(optCaptions[i], m_fraTime);
        m_optTime[i]->setObjectName(QStringLiteral("optTime(%1)").arg(i));
        m_optTime[i]->setAccessibleName(optCaptions[i]);
    }

    m_lblCaption->setBuddy(m_txtCaption);
    m_lblctlItem->setBuddy(m_cboControls);
    m_lblFormat->setBuddy(m_cboFormat);
    // Its designed box reaches into the list's: on top, the descenders of Arabic and Persian letters stay seen.
    m_lblFormat->raise();
    m_lblCustom->setBuddy(m_txtCustom);

    place(m_lblCaption, 570, 150, 720, 240);
    place(m_txtCaption, 570, 405, 3360, 315);
    place(m_lblctlItem, 570, 795, 1230, 240);
    place(m_cboControls, 570, 1035, 3360, 315);
    place(m_lblFormat, 570, 1440, 630, 285);
    place(m_cboFormat, 570, 1650, 3360, 315);
    place(m_lblCustom, 570, 2040, 1095, 255);
    place(m_txtCustom, 570, 2280, 3360, 315);
    place(m_chkTime, 600, 2760, 1215, 255);
    place(m_fraTime, 2040, 2760, 2055, 975);
    place(m_optTime[0], 120, 240, 1575, 255);
    place(m_optTime[1], 120, 600, 1575, 255);

    m_lblCustom->hide();
    m_txtCustom->hide();

    setTabOrder(m_txtCaption, m_cboControls);
    setTabOrder(m_cboControls, m_cboFormat);
    setTabOrder(m_cboFormat, m_txtCustom);
    setTabOrder(m_txtCustom, m_chkTime);
    setTabOrder(m_chkTime, m_optTime[0]);
    setTabOrder(m_optTime[0], m_optTime[1]);

    setPageExtent(DesignHeight);
    relayout();

    // Only the developer's own edits run the handlers: the signals below are
    // not sent by the values that loading sets in code, so loading never
    // marks the page changed nor lays it out a second time.
    connect(m_cboControls, &QComboBox::activated, this, &Custom::cboControls_Click);
    connect(m_cboFormat, &QComboBox::activated, this, &Custom::cboFormat_Click);
    connect(m_chkTime, &QCheckBox::clicked, this, &Custom::chkTime_Click);
    for (int i = 0; i < 2; ++i)
        connect(m_optTime[i], &QRadioButton::clicked, this, [this, i] { optTime_Click(i); });
    connect(m_txtCaption, &QLineEdit::textEdited, this, &Custom::txtCaption_Change);
    connect(m_txtCustom, &QLineEdit::textEdited, this, &Custom::txtCustom_Change);
}

Custom::~Custom() = default;

QRadioButton *Custom::optTime(int index) const
{
    return index == 0 || index == 1 ? m_optTime[index] : nullptr;
}

bool Custom::isMonthCalendar(const QObject *control)
{
    // By class name, so the page needs nothing from the calendar's headers.
    return control
        && (control->inherits("Kalendo::MonthCalendar") || qobject_cast<const QCalendarWidget *>(control));
}

void Custom::place(QWidget *control, int left, int top, int width, int height)
{
    m_twips.insert(control, QRect(left, top, width, height));
    // The designed widths fit a narrow 8-point face; relayout() gives a wider
    // caption its room (the places and the twips stay as designed).
    m_layout.setPlace(control, QRect(Desktop::twipsToPixelsX(left), Desktop::twipsToPixelsY(top),
                                     Desktop::twipsToPixelsX(width), Desktop::twipsToPixelsY(height)));
}

void Custom::relayout()
{
    const int height = Desktop::twipsToPixelsY(pageExtent());
    m_layout.setClientSize(QSize(Desktop::twipsToPixelsX(DesignWidth), height));
    const QSize client = m_layout.apply();
    setFixedWidth(client.width());
    if (client.height() != height)
        setFixedHeight(client.height());
}

void Custom::changeEvent(QEvent *e)
{
    PropertyPage::changeEvent(e);
    if ((e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange
         || e->type() == QEvent::LayoutDirectionChange)
        && m_optTime[1])
        relayout();
}

void Custom::setTop(QWidget *control, int top)
{
    const QRect r = m_twips.value(control);
    place(control, r.left(), top, r.width(), r.height());
}

int Custom::controlTop(const QWidget *control) const
{
    return m_twips.value(control).top();
}

QRect Custom::controlRect(const QWidget *control) const
{
    return m_twips.value(control);
}

void Custom::customRowLayout(int format)
{
    // The extent first, then the time controls, as when the page was designed.
    if (format == CustomStyle) {
        setPageExtent(ExtentCustom);
        m_lblCustom->show();
        m_txtCustom->show();
        setTop(m_chkTime, TimeTopCustom);
        setTop(m_fraTime, TimeTopCustom);
    } else {
        setPageExtent(ExtentPlain);
        m_lblCustom->hide();
        m_txtCustom->hide();
        setTop(m_chkTime, controlTop(m_lblCustom));
        setTop(m_fraTime, controlTop(m_lblCustom));
    }
    relayout();
}

qint16 Custom::FindControlIndex(const QString &name) const
{
    const int count = m_cboControls->count();
    for (int i = 0; i < count; ++i)
        if (m_cboControls->itemText(i) == name)
            return qint16(i);
    return -1;
}

void Custom::SelectionChanged()
{
    load();
}

void Custom::load()
{
    try {
        loadingStep([&] { m_hostForm = formFrom(readSelected("ParentForm")); });
        loadingStep([&] { listControls(); });
        loadingStep([&] { setListIndex(m_cboControls, FindControlIndex(Value::toText(readSelected("ctlItem")))); });
        loadingStep([&] { m_txtCaption->setText(Value::toText(readSelected("Caption"))); });
        loadingStep([&] { setListIndex(m_cboFormat, toInteger(readSelected("hvFormat"))); });
        loadingStep([&] { m_txtCustom->setText(Value::toText(readSelected("sCustom"))); });
        customRowLayout(m_cboFormat->currentIndex());
        loadingStep([&] { loadTime(); });
    } catch (const PlatformError &e) {
        Desktop::messageBox(tr("ERROR:  %1\r\n%2").arg(e.number()).arg(e.description()), Desktop::OkOnly,
                            Desktop::Critical, QString::fromLatin1(ErrorTitle));
    }
}

QVariant Custom::readSelected(const char *name) const
{
    return Automation::getProperty(selectedControl(0), QString::fromLatin1(name));
}

void Custom::listControls()
{
    if (!m_hostForm)
        throw PlatformError(ErrorNumber::ObjectNotSet);
    const QList<QWidget *> controls = Forms::controls(m_hostForm);
    // Each loading lists the form afresh; appending to the last list
    // would show every candidate once per selection change.
    m_cboControls->clear();
    for (QWidget *control : controls) {
        if (isMonthCalendar(control))
            continue;
        // A control without Text is left out of the list.
        if (loadingStep([&] { Automation::getProperty(control, QStringLiteral("Text")); }))
            loadingStep([&] {
                m_cboControls->addItem(Value::toText(Automation::getProperty(control, QStringLiteral("Name"))));
            });
    }
    // Appending selects nothing: a QComboBox would select its first item.
    m_cboControls->setCurrentIndex(-1);
}

void Custom::loadTime()
{
    if (!Value::toBoolean(readSelected("UseTime"))) {
        m_chkTime->setChecked(false);
        return;
    }
    m_chkTime->setChecked(true);
    loadingStep([&] {
        const int n = Value::toInteger(Value::text(Value::toText(readSelected("TimeFormat"))));
        QRadioButton *option = optTime(n);
        if (!option)
            throw PlatformError(ErrorNumber::ControlArrayElementMissing,
                                PlatformError::standardDescription(ErrorNumber::ControlArrayElementMissing).arg(n));
        option->setChecked(true);
    });
}

void Custom::ApplyChanges()
{
    // No trap: the first failing write ends the apply and goes to the container.
    const auto write = [this](const char *name, const QVariant &value) {
        Automation::setProperty(selectedControl(0), QString::fromLatin1(name), value);
    };
    write("ctlItem", Value::text(m_cboControls->currentText()));
    write("Caption", Value::text(m_txtCaption->text()));
    const int format = m_cboFormat->currentIndex();
    write("hvFormat", Value::integer(qint16(format > -1 ? format : 0)));
    write("sCustom", Value::text(m_txtCustom->text()));
    const bool useTime = m_chkTime->isChecked();
    write("UseTime", Value::boolean(useTime));
    if (!useTime)
        return;
    qint16 timeFormat = 0;
    if (m_optTime[0]->isChecked())
        timeFormat = 0;
    else if (m_optTime[1]->isChecked())
        timeFormat = 1;
    write("TimeFormat", Value::integer(timeFormat));
}

void Custom::cboControls_Click()
{
    setChanged(true);
}

void Custom::cboFormat_Click()
{
    setChanged(true);
    const int format = m_cboFormat->currentIndex();
    if (format == CustomStyle) {
        m_lblCustom->show();
        m_txtCustom->show();
        setPageExtent(ExtentCustom);
        setTop(m_chkTime, TimeTopCustom);
        setTop(m_fraTime, TimeTopCustom);
        relayout();
    } else {
        customRowLayout(format);
        m_lblCustom->lower();
        m_txtCustom->lower();
        m_chkTime->raise();
        m_fraTime->raise();
    }
    update();
}

void Custom::chkTime_Click()
{
    setChanged(true);
    const bool on = m_chkTime->isChecked();
    m_optTime[0]->setEnabled(on);
    m_optTime[1]->setEnabled(on);
}

void Custom::optTime_Click(int Index)
{
    Q_UNUSED(Index)
    setChanged(true);
}

void Custom::txtCaption_Change()
{
    setChanged(true);
}

void Custom::txtCustom_Change()
{
    setChanged(true);
}

} // namespace Kalendo
