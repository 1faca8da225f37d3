#include "calendar/frmHVCalendar.h"

#include "calendar/DialogAccessible.h"
#include "calendar/MaskedEdit.h"
#include "calendar/MonthCalendar.h"
#include "calendar/UpDown.h"
#include "calendar/WeekColumn.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/TextServices.h"
#include "platform/Translations.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include <initializer_list>
#include <optional>

namespace Kalendo {

namespace {

// The unload reasons a close request can carry.
constexpr int UnloadFromControlMenu = 0;
constexpr int UnloadFromCode = 1;

QPointer<frmHVCalendar> &threadDialog()
{
    thread_local QPointer<frmHVCalendar> dialog;
    return dialog;
}

// The day resetToToday() asked for before the dialog was built.
std::optional<QDate> &resetWhenBuilt()
{
    thread_local std::optional<QDate> day;
    return day;
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QRect twipsRect(double left, double top, double width, double height)
{
    return QRect(Desktop::twipsToPixelsX(left), Desktop::twipsToPixelsY(top),
                 Desktop::twipsToPixelsX(width), Desktop::twipsToPixelsY(height));
}

// English keeps its own three letters; a locale's short names can differ ("Sept").
QString monthCaption(const QLocale &locale, int month)
{
    static const char *const english[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return QString::fromLatin1(english[month - 1]);
    return locale.standaloneMonthName(month, QLocale::ShortFormat);
}

QIcon calendarIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(0, 0, 128));
    p.setBrush(Qt::white);
    p.drawRect(2, 4, 27, 25);
    p.fillRect(3, 5, 26, 6, QColor(192, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(64, 64, 64));
    p.drawRect(8, 1, 2, 6);
    p.drawRect(22, 1, 2, 6);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 5; ++col) {
            const QColor c = (row == 2 && col == 3) ? QColor(192, 0, 0) : QColor(0, 0, 160);
            p.fillRect(5 + col * 5, 13 + row * 4, 3, 2, c);
        }
    }
    p.end();
    return QIcon(pixmap);
}

} // namespace

frmHVCalendar *frmHVCalendar::instance()
{
    QPointer<frmHVCalendar> &dialog = threadDialog();
    if (!dialog) {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
            qWarning("frmHVCalendar::instance: needs a QApplication");
            return nullptr;
        }
        if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
            qWarning("frmHVCalendar::instance: widgets live on the user-interface thread only");
            return nullptr;
        }
        // Before the dialog is a window: a catalog changed now would send it a language change to
        // translate all over again what it is about to build.
        Translations::ensureLoaded();
        // Deliberately never deleted: the dialog lives as long as the
        // application, and a destructor run at exit would come after
        // QApplication is gone. The guarded pointer only notices if someone
        // else deletes it, and then a fresh dialog is built.
        dialog = new frmHVCalendar;
        if (const std::optional<QDate> day = std::exchange(resetWhenBuilt(), std::nullopt)) {
            dialog->showDate(*day);
            dialog->setCancelled(true);
        }
    }
    return dialog;
}

bool frmHVCalendar::exists()
{
    return !threadDialog().isNull();
}

void frmHVCalendar::resetToToday()
{
    if (!exists()) {
        // The catalog as building the dialog would have loaded it.
        Translations::ensureLoaded();
        resetWhenBuilt() = todayInRange();
        return;
    }
    frmHVCalendar *dialog = instance();
    dialog->showDate(todayInRange());
    dialog->setCancelled(true);
}

frmHVCalendar::frmHVCalendar(QWidget *parent)
    : QDialog(parent)
{
    Translations::ensureLoaded();
    DialogAccessible::installFactory();
    setObjectName(QStringLiteral("frmHVCalendar"));
    // A fixed dialog frame with a close box only. Transient for its owner
    // (showModal), which keeps it out of the task bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("HVCalender"));
    setWindowIcon(calendarIcon());
    setSizeGripEnabled(false);
    Desktop::keepFixedSizeThroughStates(this);
    buildControls();
}

void frmHVCalendar::buildControls()
{
    m_layout.setWindow(this);
    m_layout.setClientSize(QSize(Desktop::twipsToPixelsX(4875), Desktop::twipsToPixelsY(4725)));

    auto *picture = new QFrame(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    // Borderless: the calendar fills the panel's full height.
    picture->setFrameStyle(QFrame::NoFrame);
    place(picture, 120, 120, 4610, 3615);
    m_picture1 = picture;

    buildMonthButtons(picture);
    buildYearBox(picture);
    buildCalendar(picture);
    buildTimeRow();
    buildActionButtons();
    chainTabOrder();
    retranslateUi();
}

void frmHVCalendar::place(QWidget *w, double left, double top, double width, double height)
{
    m_layout.setPlace(w, twipsRect(left, top, width, height));
}

void frmHVCalendar::buildMonthButtons(QWidget *picture)
{
    for (int i = 1; i <= 12; ++i) {
        auto *b = new QPushButton(picture);
        b->setObjectName(QStringLiteral("cmdMonth_%1").arg(i));
        const int column = (i - 1) % 6;
        place(b, 120 + column * 480, i <= 6 ? 120 : 360, 492, 252);
        // The shown month's caption is bold: its room is measured bold.
        m_layout.setMayTurnBold(b);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdMonth_Click(i); });
        m_cmdMonth[i - 1] = b;
    }
}

void frmHVCalendar::buildYearBox(QWidget *picture)
{
    m_label1 = new QLabel(picture);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setAlignment(Qt::AlignCenter);
    place(m_label1, 3360, 120, 612, 252);

    m_txtYear = new MaskedEdit(picture);
    m_txtYear->setObjectName(QStringLiteral("txtYear"));
    place(m_txtYear, 3360, 360, 588, 252);
    m_label1->setBuddy(m_txtYear);
    connect(m_txtYear, &MaskedEdit::Change, this, &frmHVCalendar::txtYear_Change);
    connect(m_txtYear, &MaskedEdit::GotFocus, this, &frmHVCalendar::txtYear_GotFocus);
    // Filled at pick time: its room is measured for what it will show.
    m_layout.setSampleText(m_txtYear, QStringLiteral("0000"));

    m_CSYear = new UpDown(picture);
    m_CSYear->setObjectName(QStringLiteral("CSYear"));
    m_CSYear->setRange(MinYear, MaxYear);
    m_CSYear->setBuddy(m_txtYear);
    place(m_CSYear, 3960, 360, 192, 252);
}

void frmHVCalendar::buildCalendar(QWidget *picture)
{
    m_msCal = new MonthCalendar(picture);
    m_msCal->setObjectName(QStringLiteral("msCal"));
    place(m_msCal, 0, 720, 4572, 2892);
    connect(m_msCal, &MonthCalendar::DateChanged, this, &frmHVCalendar::msCal_DateChanged);
    connect(m_msCal, &MonthCalendar::DblClick, this, &frmHVCalendar::msCal_DblClick);

    m_weekColumn = new WeekColumn(m_msCal, picture);
    m_weekColumn->setObjectName(QStringLiteral("weekColumn"));
    m_weekColumn->hide();
}

void frmHVCalendar::buildTimeRow()
{
    m_label3 = new QLabel(this);
    m_label3->setObjectName(QStringLiteral("Label3"));
    place(m_label3, 1155, 3885, 435, 330);

    auto makeList = [this](const char *name, double left, double width, const QString &sample) {
        // Named before it joins the dialog: a screen reader's interface for it is chosen by the name.
        auto *list = new QComboBox;
        list->setObjectName(QString::fromLatin1(name));
        list->setParent(this);
        list->setEditable(false);
        place(list, left, 3885, width, 315);
        // Filled at pick time: its room is measured for what it will show.
        m_layout.setSampleText(list, sample);
        return list;
    };
    m_list1 = makeList("List1", 1680, 645, QStringLiteral("00"));
    m_label3->setBuddy(m_list1);

    m_label2 = new QLabel(QStringLiteral(":"), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    place(m_label2, 2415, 3885, 120, 225);

    m_list2 = makeList("List2", 2520, 750, QStringLiteral("00"));
    m_list3 = makeList("List3", 3360, 750, QStringLiteral("AM"));
}

void frmHVCalendar::buildActionButtons()
{
    static const int actionLeft[3] = {2400, 3600, 120};
    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(this);
        b->setObjectName(QStringLiteral("cmdAction_%1").arg(i));
        place(b, actionLeft[i], 4320, 1095, 375);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
        m_cmdAction[i] = b;
    }
    m_cmdAction[0]->setDefault(true);

    m_chkCancel = new QCheckBox(this);
    m_chkCancel->setObjectName(QStringLiteral("chkCancel"));
    place(m_chkCancel, 1800, 4320, 252, 252);
    m_layout.setIgnored(m_chkCancel);
    m_chkCancel->setFocusPolicy(Qt::NoFocus);
    m_chkCancel->hide();

    m_lblNote = new QLabel(this);
    m_lblNote->setObjectName(QStringLiteral("lblNote"));
    m_lblNote->hide();
}

void frmHVCalendar::chainTabOrder()
{
    // Calendar, OK, Cancel, year box, months, Today, then the time lists from the right.
    QList<QWidget *> chain{m_msCal, m_cmdAction[0], m_cmdAction[1], m_txtYear};
    for (QPushButton *b : m_cmdMonth)
        chain.append(b);
    chain << m_cmdAction[2] << m_list3 << m_list2 << m_list1;
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}

void frmHVCalendar::retranslateUi()
{
    const QLocale locale = Translations::locale();
    updateMonthCaptions();
    m_label1->setText(tr("Year"));
    m_txtYear->setAccessibleName(tr("Year"));
    m_CSYear->setAccessibleName(tr("Year spinner"));
    m_msCal->setAccessibleName(tr("Calendar"));
    // Day names, the first day of the week and the cells' names: the dialog's language, not the one
    // the grid was created in.
    m_msCal->setLocale(locale);
    m_label3->setText(tr("Time"));
    m_list1->setAccessibleName(tr("Hour"));
    m_list2->setAccessibleName(tr("Minute"));
    m_list3->setAccessibleName(tr("AM or PM"));
    const QString actionCaptions[3] = {tr("&OK"), tr("&Cancel"), tr("&Today")};
    for (int i = 0; i < 3; ++i) {
        m_cmdAction[i]->setText(actionCaptions[i]);
        m_cmdAction[i]->setAccessibleName(QString(actionCaptions[i]).remove(QLatin1Char('&')));
    }
    m_chkCancel->setAccessibleName(tr("Cancelled"));
    m_weekColumn->setAccessibleName(tr("Week numbers"));
    m_lblNote->setAccessibleName(tr("Note"));
    relayout();
    updateDayControls();
}

void frmHVCalendar::updateMonthCaptions()
{
    const QLocale locale = Translations::locale();
    const QCalendar cal = calendar();
    const int year = m_msCal->calendarYear();
    for (int i = 1; i <= 12; ++i) {
        QPushButton *b = m_cmdMonth[i - 1];
        if (cal.isGregorian()) {
            b->setText(monthCaption(locale, i));
            b->setAccessibleName(locale.standaloneMonthName(i, QLocale::LongFormat));
        } else {
            b->setText(cal.monthName(locale, i, year, QLocale::ShortFormat));
            b->setAccessibleName(cal.standaloneMonthName(locale, i, year, QLocale::LongFormat));
        }
    }
}

void frmHVCalendar::relayout()
{
    Translations::applyLayoutDirection(this);
    // The designed places, widened by the week column and lengthened by the note line while a pick has them.
    const QRect calendar = twipsRect(0, 720, 4572, 2892);
    const QRect picture = twipsRect(120, 120, 4610, 3615);
    const int week = m_weekColumn->isHidden() ? 0 : m_weekColumn->neededWidth();
    const int note = m_lblNote->isHidden() ? 0 : Desktop::twipsToPixelsY(330);
    const bool range = m_range && m_range->isActive();
    // A range pick: the presets on the leading side, the next month beside the first, the summary below.
    const int presets = range ? m_range->presetWidth() : 0;
    const int gap = Desktop::twipsToPixelsX(120);
    int second = range ? calendar.width() + gap : 0;
    if (range) {
        const QScreen *shown = screen();
        const bool fits = !shown
            || Desktop::twipsToPixelsX(4875) + week + presets + second <= shown->availableGeometry().width();
        m_range->setSecondShown(fits);
        if (!fits)
            second = 0;
    }
    const int grow = week + presets + second;
    const int summary = range ? Desktop::twipsToPixelsY(330) : 0;
    m_layout.setClientSize(QSize(Desktop::twipsToPixelsX(4875) + grow, Desktop::twipsToPixelsY(4725) + note + summary));
    m_layout.setPlace(m_picture1, picture.adjusted(0, 0, grow, 0));
    m_layout.setPlace(m_msCal, calendar.translated(presets + week, 0));
    // Unused, each keeps an empty place at its edge, so that it takes no room and still mirrors.
    m_layout.setPlace(m_weekColumn, QRect(calendar.topLeft() + QPoint(presets, 0), QSize(week, calendar.height())));
    const QRect line = twipsRect(120, 4755, 4635, 255);
    m_layout.setPlace(m_lblNote, note ? line.adjusted(0, 0, grow, 0) : QRect(line.left(), Desktop::twipsToPixelsY(4695), line.width(), 0));
    if (m_range) {
        m_layout.setPlace(m_range->presetPanel(), QRect(calendar.topLeft(), QSize(presets, calendar.height())));
        m_layout.setPlace(m_range->second(), second ? calendar.translated(presets + week + calendar.width() + gap, 0)
                                                    : QRect(calendar.topLeft(), QSize(0, calendar.height())));
        m_layout.setPlace(m_range->summaryLine(), summary ? line.translated(0, note).adjusted(0, 0, grow, 0)
                                                          : QRect(line.left(), Desktop::twipsToPixelsY(4695), line.width(), 0));
    }
    // OK and Cancel stay at the trailing edge of a grown dialog.
    static const int actionLeft[2] = {2400, 3600};
    for (int i = 0; i < 2; ++i)
        m_layout.setPlace(m_cmdAction[i], twipsRect(actionLeft[i], 4320, 1095, 375).translated(range ? grow : 0, 0));
    setFixedSize(m_layout.apply());
}

void frmHVCalendar::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    switch (e->type()) {
    case QEvent::LanguageChange:
        retranslateUi();
        break;
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        if (m_chkCancel)
            relayout();
        break;
    default:
        break;
    }
}

QString frmHVCalendar::Caption() const
{
    return windowTitle();
}

void frmHVCalendar::setCaption(const QString &caption)
{
    setWindowTitle(caption);
}

QString frmHVCalendar::tHour() const { return m_tHour; }
QString frmHVCalendar::tMin() const { return m_tMin; }
QString frmHVCalendar::tPeriod() const { return m_tPeriod; }

void frmHVCalendar::showModal(QWidget *owner)
{
    if (isVisible()) {
        qWarning("frmHVCalendar::showModal: the dialog is already shown");
        return;
    }
    const QWidget *ownerWindow = owner ? owner->window() : nullptr;
    if (ownerWindow == this || (ownerWindow && !ownerWindow->isVisible()))
        ownerWindow = nullptr;
    // The dialog is nobody's child (it outlives every form), so its owner is only its window's.
    winId();
    windowHandle()->setTransientParent(ownerWindow ? ownerWindow->windowHandle() : nullptr);
    if (!m_placed && Desktop::placementHonoured()) {
        m_placed = true;
        if (ownerWindow)
            centreOver(ownerWindow);
    } else {
        // Where the user left it: Qt would centre it again at every showing.
        setAttribute(Qt::WA_Moved);
    }
    m_confirmed = false;
    if (!focusWidget())
        m_msCal->setFocus();
    // exec() returns once the dialog is hidden, whoever hides it; the outcome
    // is in the dialog's state, not in exec()'s result.
    exec();
    // The rules are the pick's: a host's rule may refer to objects that do not outlive it.
    applyDayRules(State{});
    if (m_range)
        m_range->second()->setDayInfoSource({});
}

void frmHVCalendar::centreOver(const QWidget *owner)
{
    // Outer frame over outer frame. The dialog's own frame is known only once a window manager
    // has framed it: take its owner's, framed by the same manager.
    const QMargins frame = Desktop::frameMargins(owner);
    const QRect outer = owner->geometry().marginsAdded(frame);
    const QSize mine = size().grownBy(frame);
    QRect placed(QPoint(outer.x() + (outer.width() - mine.width()) / 2, outer.y() + (outer.height() - mine.height()) / 2),
                 mine);
    // On the owner's screen, as Qt keeps a dialog.
    if (const QScreen *screen = owner->screen()) {
        const QRect avail = screen->availableGeometry();
        placed.moveLeft(qBound(avail.left(), placed.left(), qMax(avail.left(), avail.right() + 1 - mine.width())));
        placed.moveTop(qBound(avail.top(), placed.top(), qMax(avail.top(), avail.bottom() + 1 - mine.height())));
    }
    setGeometry(QRect(placed.topLeft() + QPoint(frame.left(), frame.top()), size()));
}

bool frmHVCalendar::lastShowConfirmed() const
{
    return m_confirmed;
}

bool frmHVCalendar::isCancelled() const
{
    return m_chkCancel->isChecked();
}

void frmHVCalendar::setCancelled(bool cancelled)
{
    m_chkCancel->setChecked(cancelled);
}

QDate frmHVCalendar::date() const
{
    return m_msCal->date();
}

frmHVCalendar::State frmHVCalendar::state() const
{
    State state;
    state.date = date();
    state.minimum = minimumDate();
    state.maximum = maximumDate();
    state.dayInfo = m_msCal->dayInfoSource();
    state.noDayChoosable = m_noDayChoosable;
    state.showWeekNumbers = !m_weekColumn->isHidden();
    state.calendar = calendar();
    state.localeDigits = m_txtYear->localeDigits();
    if (!m_list1->isHidden()) {
        const bool twelveHour = !m_list3->isHidden();
        state.timeForm = twelveHour ? TimeForm::TwelveHour : TimeForm::TwentyFourHour;
        int hour = m_list1->currentText().toInt();
        if (twelveHour)
            hour = hour % 12 + (m_list3->currentIndex() == 1 ? 12 : 0);
        state.time = QTime(hour, qMax(0, m_list2->currentIndex()));
    }
    return state;
}

void frmHVCalendar::showState(const State &state)
{
    const QScopedValueRollback showing(m_showingState, true);
    m_txtYear->setLocaleDigits(state.localeDigits);
    applyCalendar(state.calendar);
    applyRange(state.minimum, state.maximum);
    applyDate(state.date.isValid() ? state.date : date());
    applyTimeRow(state.timeForm, state.time);
    applyDayRules(state);
    applyRangePick(state.range);
}

RangeBand *frmHVCalendar::rangeBand() const
{
    return m_range && m_range->isActive() ? m_range : nullptr;
}

void frmHVCalendar::applyRangePick(const std::optional<RangeState> &range)
{
    if (!range) {
        // A single pick after a range pick: the dialog as designed again.
        if (m_range && m_range->isActive()) {
            m_range->finish();
            m_lblNote->setVisible(bool(m_msCal->dayInfoSource()));
            relayout();
            updateDayControls();
        }
        return;
    }
    if (!m_range) {
        RangeBand::TimeHooks hooks;
        hooks.read = [this] {
            const State shown = state();
            return shown.timeForm ? shown.time : QTime();
        };
        hooks.show = [this](QTime time) {
            const std::optional<TimeForm> form = state().timeForm;
            if (form && time.isValid())
                applyTimeRow(form, time);
        };
        m_range = new RangeBand(m_msCal, m_picture1, this, std::move(hooks));
        m_range->setCalendar(calendar());
        connect(m_range, &RangeBand::changed, this, &frmHVCalendar::updateDayControls);
        connect(m_range, &RangeBand::confirmRequested, this, [this] { cmdAction_Click(0); });
        QWidget::setTabOrder(m_msCal, m_range->second());
        QWidget::setTabOrder(m_range->second(), m_cmdAction[0]);
    }
    m_range->begin(*range);
    m_lblNote->show();
    relayout();
    updateDayControls();
}

void frmHVCalendar::refreshDays()
{
    m_msCal->refreshDays();
    updateDayControls();
}

void frmHVCalendar::applyDayRules(const State &state)
{
    m_noDayChoosable = state.noDayChoosable;
    const bool rules = bool(state.dayInfo);
    // A range pick's note line stays until the range mode ends: the next range pick lays out nothing anew.
    const bool note = rules || (m_range && m_range->isActive());
    // No rules before and none now: nothing to ask, nothing to lay out.
    if (!rules && !m_msCal->dayInfoSource() && m_lblNote->isHidden() && !state.showWeekNumbers
        && m_weekColumn->isHidden())
        return;
    m_msCal->setDayInfoSource(state.dayInfo);
    if (note == m_lblNote->isHidden() || state.showWeekNumbers == m_weekColumn->isHidden()) {
        m_lblNote->setVisible(note);
        m_weekColumn->setVisible(state.showWeekNumbers);
        relayout();
    }
    updateDayControls();
}

void frmHVCalendar::updateDayControls()
{
    QPushButton *ok = m_cmdAction[0];
    QPushButton *today = m_cmdAction[2];
    if (m_range && m_range->isActive()) {
        const bool valid = m_range->isValid();
        if (!valid && focusWidget() == ok)
            m_msCal->setFocus();
        ok->setEnabled(valid);
        const QString why = m_range->refusal();
        m_lblNote->setText(why.isEmpty() && m_msCal->dayInfoSource() ? m_msCal->dayInfo(date()).note : why);
        m_lblNote->setToolTip(m_lblNote->text());
        const DayInfo todayInfo = m_msCal->dayInfo(todayInDateRange());
        today->setEnabled(todayInfo.selectable);
        today->setToolTip(today->isEnabled() ? QString() : todayInfo.note);
        return;
    }
    if (!m_msCal->dayInfoSource()) {
        // Every date change of every pick comes here: without rules only undo what a pick with them left.
        if (!ok->isEnabled() || !today->isEnabled() || !today->toolTip().isEmpty() || !m_lblNote->text().isEmpty()) {
            ok->setEnabled(true);
            today->setEnabled(true);
            today->setToolTip(QString());
            m_lblNote->clear();
            m_lblNote->setToolTip(QString());
        }
        return;
    }
    const DayInfo info = m_msCal->dayInfo(date());
    const bool choosable = info.selectable && !m_noDayChoosable;
    // Qt would hand a disabled button's focus, and with it Enter, to Cancel: the grid keeps Enter harmless.
    if (!choosable && focusWidget() == ok)
        m_msCal->setFocus();
    ok->setEnabled(choosable);
    m_lblNote->setText(m_noDayChoosable ? tr("No day can be chosen") : info.note);
    // The line is one line wide: a longer note is whole in its tooltip.
    m_lblNote->setToolTip(m_lblNote->text());
    const DayInfo todayInfo = m_msCal->dayInfo(todayInDateRange());
    today->setEnabled(todayInfo.selectable && !m_noDayChoosable);
    today->setToolTip(today->isEnabled() ? QString() : todayInfo.note);
}

void frmHVCalendar::showDate(QDate date)
{
    const QScopedValueRollback showing(m_showingState, true);
    applyDate(date);
}

void frmHVCalendar::applyDate(QDate date)
{
    const QDate day = qBound(minimumDate(), date, maximumDate());
    const QString year = m_txtYear->inShownDigits(yearText(yearOf(day)));
    // The same text or date again changes nothing, but would lay the year box out anew.
    if (m_txtYear->Text() != year)
        m_txtYear->setTextValue(year);
    if (m_msCal->date() != day)
        m_msCal->setValue(QVariant(day));
    setBoldMonth(m_msCal->calendarMonth());
}

bool frmHVCalendar::isMonthBold(int month) const
{
    return month >= 1 && month <= 12 && m_cmdMonth[month - 1]->font().bold();
}

void frmHVCalendar::setBoldMonth(int month)
{
    // Each button straight to its end state: clearing the bold month only to set it again would change
    // its font twice.
    for (int i = 1; i <= 12; ++i)
        setMonthBold(i, i == month);
}

void frmHVCalendar::setMonthBold(int month, bool bold)
{
    QPushButton *b = m_cmdMonth[month - 1];
    QFont f = b->font();
    // An explicit weight that is already right: setting it again would only re-resolve the font.
    if ((f.resolveMask() & QFont::WeightResolved) && f.weight() == (bold ? QFont::Bold : QFont::Normal))
        return;
    f.setBold(bold);
    b->setFont(f);
}

void frmHVCalendar::showTimeLists(TimeForm form, QTime time)
{
    applyTimeRow(form, time);
}

void frmHVCalendar::hideTimeLists()
{
    applyTimeRow(std::nullopt, QTime());
}

void frmHVCalendar::applyTimeRow(std::optional<TimeForm> timeForm, QTime time)
{
    if (!timeForm) {
        for (QWidget *w : std::initializer_list<QWidget *>{m_label3, m_list1, m_label2, m_list2, m_list3})
            w->hide();
        return;
    }
    const TimeForm form = *timeForm;
    const bool twelveHour = form == TimeForm::TwelveHour;
    m_list1->clear();
    for (int h = twelveHour ? 1 : 0; h <= (twelveHour ? 12 : 23); ++h)
        m_list1->addItem(twelveHour ? QString::number(h) : twoDigits(h));
    m_list2->clear();
    for (int m = 0; m <= 59; ++m)
        m_list2->addItem(twoDigits(m));
    // The hour lists start at 1 and at 00; an invalid time selects the first entries.
    const bool valid = time.isValid();
    m_list1->setCurrentIndex(!valid ? 0 : twelveHour ? (time.hour() + 11) % 12 : time.hour());
    m_list2->setCurrentIndex(valid ? time.minute() : 0);

    // The 24-hour form leaves the period list as the last 12-hour pick filled it, only hidden.
    if (twelveHour) {
        m_list3->clear();
        m_list3->addItem(QStringLiteral("AM"));
        m_list3->addItem(QStringLiteral("PM"));
        m_list3->setCurrentIndex(valid && time.hour() >= 12 ? 1 : 0);
    }
    m_list3->setVisible(twelveHour);
    for (QWidget *w : std::initializer_list<QWidget *>{m_label3, m_list1, m_label2, m_list2})
        w->show();
}

void frmHVCalendar::setDateRange(QDate min, QDate max)
{
    const QDate before = m_msCal->date();
    applyRange(min, max);
    // The grid clamps its date into the range: the year box and the bold month follow.
    if (m_msCal->date() != before)
        showDate(m_msCal->date());
}

void frmHVCalendar::applyRange(QDate min, QDate max)
{
    if (!min.isValid() || !max.isValid() || min > max || min.year() < MinYear || max.year() > MaxYear) {
        qWarning("frmHVCalendar::setDateRange: not a range inside %d..%d", MinYear, MaxYear);
        return;
    }
    m_msCal->setDateRange(min, max);
    m_CSYear->setRange(yearOf(min), yearOf(max));
}

void frmHVCalendar::applyCalendar(QCalendar cal)
{
    if (!cal.isValid())
        cal = QCalendar();
    if (cal.name() == calendar().name())
        return;
    m_msCal->setCalendar(cal);
    if (m_range)
        m_range->setCalendar(cal);
    m_CSYear->setRange(minimumYear(), maximumYear());
    const QString year = m_txtYear->inShownDigits(yearText(yearOf(date())));
    if (m_txtYear->Text() != year)
        m_txtYear->setTextValue(year);
    setBoldMonth(m_msCal->calendarMonth());
    updateMonthCaptions();
    relayout();
}

QCalendar frmHVCalendar::calendar() const
{
    return m_msCal->calendar();
}

int frmHVCalendar::yearOf(QDate date) const
{
    return calendar().partsFromDate(date).year;
}

int frmHVCalendar::minimumYear() const
{
    return yearOf(minimumDate());
}

int frmHVCalendar::maximumYear() const
{
    return yearOf(maximumDate());
}

QDate frmHVCalendar::minimumDate() const
{
    return m_msCal->minimumDate();
}

QDate frmHVCalendar::maximumDate() const
{
    return m_msCal->maximumDate();
}

QDate frmHVCalendar::todayInDateRange() const
{
    return qBound(minimumDate(), Clock::today(), maximumDate());
}

void frmHVCalendar::showMonth(int year, int month)
{
    // One step to the end state: month then day 1 could pass through a date outside a narrowed range.
    const QDate first = calendar().dateFromParts(year, month, 1);
    m_msCal->setValue(QVariant(qBound(minimumDate(), first, maximumDate())));
}

int frmHVCalendar::clampYear(int year)
{
    return qBound(MinYear, year, MaxYear);
}

QDate frmHVCalendar::todayInRange()
{
    return qBound(QDate(MinYear, 1, 1), Clock::today(), QDate(MaxYear, 12, 31));
}

int frmHVCalendar::currentYearInRange()
{
    return todayInRange().year();
}

QString frmHVCalendar::yearText(int year)
{
    return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}

void frmHVCalendar::keyPressEvent(QKeyEvent *e)
{
    // QDialog would reject(); Esc is the Cancel button's.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        m_cmdAction[1]->click();
        return;
    }
    // Enter that reaches the dialog is OK's alone. Qt would click whichever button it last made the default,
    // which follows focus events a busy desktop delivers late: Cancel could still be it.
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && (e->modifiers() == Qt::NoModifier
                  || (e->key() == Qt::Key_Enter && e->modifiers() == Qt::KeypadModifier))) {
        if (m_cmdAction[0]->isVisible() && m_cmdAction[0]->isEnabled())
            m_cmdAction[0]->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmHVCalendar::closeEvent(QCloseEvent *e)
{
    bool cancel = false;
    Form_QueryUnload(cancel, e->spontaneous() ? UnloadFromControlMenu : UnloadFromCode);
    e->setAccepted(!cancel);
}

void frmHVCalendar::Form_QueryUnload(bool &Cancel, int UnloadMode)
{
    // The close box and a close from code end alike: the shared dialog only ever hides.
    Q_UNUSED(UnloadMode);
    if (isVisible()) {
        Cancel = true;
        hide();
    }
}

void frmHVCalendar::cmdAction_Click(int Index)
{
    switch (Index) {
    case 0:
        // A double click confirms through here: a day the rules close is not confirmed.
        if (!m_cmdAction[0]->isEnabled())
            return;
        m_chkCancel->setChecked(false);
        m_confirmed = true;
        // Ends exec(); the picker reads the texts only after this handler returns.
        hide();
        m_tHour = m_list1->currentText();
        m_tMin = m_list2->currentText();
        m_tPeriod = Text::trim(m_list3->currentText()).isEmpty() ? QString() : m_list3->currentText();
        break;
    case 1:
        hide();
        break;
    case 2: {
        const QDate today = todayInDateRange();
        // Runs txtYear_Change nested when the text changes.
        m_txtYear->setTextValue(yearText(yearOf(today)));
        if (m_txtYear->number() == yearOf(today)) {
            m_msCal->setValue(QVariant(today));
            setBoldMonth(m_msCal->calendarMonth());
        }
        break;
    }
    default:
        break;
    }
}

void frmHVCalendar::cmdMonth_Click(int Index)
{
    setBoldMonth(Index);
    // A month outside the range lands on its nearest date; the date change then moves the bold.
    showMonth(m_msCal->calendarYear(), Index);
    m_msCal->setFocus();
}

void frmHVCalendar::msCal_DateChanged()
{
    if (m_range)
        m_range->followPage();
    updateDayControls();
    if (m_showingState)
        return;
    const int month = m_msCal->calendarMonth();
    const int year = m_msCal->calendarYear();
    // A partly typed year counts as different, so the box gets the calendar's year.
    const std::optional<int> shown = m_txtYear->number();
    // Agreement also ends the exchange of notifications with txtYear_Change.
    if (shown == year && isMonthBold(month))
        return;
    setBoldMonth(month);
    // Runs txtYear_Change nested when the text changes; the day the calendar moved to stays.
    const QScopedValueRollback fromCalendar(m_yearFromCalendar, true);
    m_txtYear->setTextValue(QString::number(year));
}

void frmHVCalendar::msCal_DblClick()
{
    cmdAction_Click(0);
}

void frmHVCalendar::txtYear_Change()
{
    if (m_showingState || m_yearFromCalendar)
        return;
    const std::optional<int> typed = m_txtYear->number();
    if (!typed)
        return;
    const int minYear = minimumYear();
    const int maxYear = maximumYear();
    if (*typed < minYear || *typed > maxYear) {
        Desktop::beep();
        const QString message = calendar().isGregorian() && minYear == MinYear && maxYear == MaxYear
            ? tr("Invalid year!  Year must be between 1900 and 2100.")
            : tr("Invalid year!  Year must be between %1 and %2.").arg(minYear).arg(maxYear);
        // In the digits the box shows.
        Desktop::messageBox(m_txtYear->localeDigits() ? m_txtYear->inShownDigits(message) : message, Desktop::OkOnly, Desktop::Exclamation, QStringLiteral("SnapCalendar"));
        // Runs this handler again, nested, for a year that passes.
        m_txtYear->setTextValue(yearText(yearOf(todayInDateRange())));
        txtYear_GotFocus();
    }
    const std::optional<int> year = m_txtYear->number();
    if (!year || *year < minYear || *year > maxYear)
        return;
    showMonth(*year, m_msCal->calendarMonth());
}

void frmHVCalendar::txtYear_GotFocus()
{
    m_txtYear->setSelStart(0);
    m_txtYear->setSelLength(4);
}

} // namespace Kalendo
