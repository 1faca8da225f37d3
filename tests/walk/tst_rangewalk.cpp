// A seeded random walk through range picks: random limits and closed days, random clicks, keys,
// double clicks, presets and month buttons in the dialog; after every pick the invariants: a confirmed
// range has start <= end, both ends may be chosen, the limits and the closed-days rule are kept, the
// texts written are the dates confirmed, and there is one rangePicked per confirmation; between the
// picks, dates typed into either box never leave an end before the start.
//   tst_rangewalk [--seeds A-B] [--steps N]

#include "calendar/MonthCalendar.h"
#include "calendar/RangeBand.h"
#include "calendar/frmHVCalendar.h"
#include "common/TestSupport.h"
#include "picker/hvDatePicker.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <random>

using namespace Kalendo;

namespace {

// One generator, seeded once, feeds the rules, the typed dates and the dialog actions alike, so
// adding, dropping or reordering a single draw changes all that follows for that seed. run()
// drives the walk: configure() sets the rules, act() plays the user inside the dialog, and
// broken() judges the dates confirmed.
class RangeWalk
{
public:
    RangeWalk(quint64 seed, int picks)
        : m_rng(seed)
        , m_picks(picks)
    {
    }

    QString run()
    {
        // Today falls 0 to 399 days after 15 December 2026; a remainder of 17 gives 1 January
        // 2027, so walks also start around a year's end.
        Clock::pin(QDateTime(QDate(2026, 12, 15).addDays(int(m_rng() % 400)), QTime(9, 0)));
        QWidget form;
        auto *start = new QLineEdit(&form);
        start->setObjectName(QStringLiteral("txtStart"));
        auto *end = new QLineEdit(&form);
        end->setObjectName(QStringLiteral("txtEnd"));
        end->move(0, 30);
        auto *picker = new hvDatePicker(&form);
        picker->move(200, 0);
        picker->setCtlItem(QStringLiteral("txtStart"));
        // In a quarter of the walks both ends share txtStart, and the text is then one "start –
        // end" string.
        const bool oneControl = m_rng() % 4 == 0;
        picker->setCtlItemEnd(oneControl ? QStringLiteral("txtStart") : QStringLiteral("txtEnd"));
        picker->setParentForm(&form);
        form.show();
        int confirmations = 0;
        QDate signalledStart, signalledEnd;
        QObject::connect(picker, &hvDatePicker::rangePicked, picker, [&](const QDateTime &s, const QDateTime &e) {
            ++confirmations;
            signalledStart = s.date();
            signalledEnd = e.date();
        });
        // Typing help on half of the two-box walks: typed starts and ends between the picks.
        const bool typing = !oneControl && m_rng() % 2;
        picker->setTypingHelp(typing);
        const QDate today = Clock::now().date();
        for (int i = 0; i < m_picks; ++i) {
            configure(picker);
            if (typing && m_rng() % 2) {
                QLineEdit *box = m_rng() % 2 ? start : end;
                // Remainders 0 to 80 become offsets of -40 to +40 days, so a typed date can fall
                // on either side of the other end.
                const QString text = today.addDays(int(m_rng() % 81) - 40).toString(QStringLiteral("M/d/yyyy"));
                box->setFocus();
                box->selectAll();
                QTest::keyClicks(box, text);
                QTest::keyClick(box, Qt::Key_Return);
                const QDate s = picker->date();
                const QDate e = picker->endDate();
                // The check needs both ends; a half-filled range passes, and so do equal dates, a
                // range of one day.
                if (s.isValid() && e.isValid() && e < s)
                    return QStringLiteral("pick %1: typing %2 into %3 left the range %4..%5")
                        .arg(i)
                        .arg(text, box->objectName(), s.toString(Qt::ISODate), e.toString(Qt::ISODate));
                ++m_typed;
            }
            // Taken after the typing, so that only what the pick itself writes counts as a change.
            const QString before = start->text() + QLatin1Char('|') + end->text();
            const int confirmationsBefore = confirmations;
            bool confirmed = false;
            // Both stay null when the dialog has no band, and a confirmed pick then cannot pass,
            // because broken() refuses invalid dates.
            QDate shownStart, shownEnd;
            // Must be queued before Show(), which is relied on to run the event loop until the
            // dialog closes: act() runs inside that loop, and its result is read only once Show()
            // has returned.
            QTimer::singleShot(0, [&] { confirmed = act(); });
            picker->Show();
            // The band stays as confirmed until the next pick shows the dialog.
            if (const RangeBand *band = frmHVCalendar::instance()->rangeBand()) {
                shownStart = band->start();
                shownEnd = band->end();
            }
            const QString after = start->text() + QLatin1Char('|') + end->text();
            const QString where = QStringLiteral("pick %1: ").arg(i);
            if (!confirmed) {
                // Cancelling must leave both boxes and the signal count as they were; the
                // remaining checks are for confirmed picks only.
                if (after != before || confirmations != confirmationsBefore)
                    return where + QStringLiteral("a pick not confirmed wrote %1").arg(after);
                continue;
            }
            ++m_confirmed;
            if (confirmations != confirmationsBefore + 1)
                return where + QStringLiteral("%1 rangePicked for one confirmation").arg(confirmations - confirmationsBefore);
            if (signalledStart != shownStart || signalledEnd != shownEnd)
                return where + QStringLiteral("rangePicked told other dates than the dialog confirmed");
            // The picker still holds the rules configure() set for this pick, so the dates are
            // judged by the limits the dialog was shown with.
            const QString why = broken(picker, shownStart, shownEnd);
            if (!why.isEmpty())
                return where + QStringLiteral("confirmed %1..%2: %3")
                                   .arg(shownStart.toString(Qt::ISODate), shownEnd.toString(Qt::ISODate), why);
            // Written texts are zero-padded, unlike the typed ones: 3 January 2027 is typed as
            // 1/3/2027 but expected as 01/03/2027.
            const QString s = shownStart.toString(QStringLiteral("MM/dd/yyyy"));
            const QString e = shownEnd.toString(QStringLiteral("MM/dd/yyyy"));
            // With one control the end box's own text goes after the bar, so only the shared box
            // is really compared.
            const QString expected = oneControl ? s + QStringLiteral(" – ") + e + QLatin1Char('|') + end->text()
                                                : s + QLatin1Char('|') + e;
            if (after != expected)
                return where + QStringLiteral("wrote %1, expected %2").arg(after, expected);
            if (picker->date() != shownStart || picker->endDate() != shownEnd)
                return where + QStringLiteral("date/endDate do not read back the texts written");
        }
        return {};
    }

private:
    void configure(hvDatePicker *picker)
    {
        const int min = int(m_rng() % 4);
        // Two draws in three give 0, no maximum. Otherwise the maximum is the minimum plus 0 to
        // 19, so it is never below it: minimum 2 and remainder 5 give 7.
        const int max = m_rng() % 3 ? 0 : min + int(m_rng() % 20);
        // The old maximum is cleared first, so a new minimum never meets a smaller maximum left
        // from the last pick, such as 3 against 2.
        picker->setMaximumRangeDays(0);
        picker->setMinimumRangeDays(min);
        picker->setMaximumRangeDays(max);
        // Half the time no day is closed, otherwise exactly one. Bit 0 is Monday: remainder 5
        // gives 32, Saturday, which broken() finds by shifting by 6 - 1.
        picker->setClosedWeekdays(hvDatePicker::Weekdays::fromInt(m_rng() % 2 ? 0 : int(1 << (m_rng() % 7))));
        picker->setRangeSpansClosedDays(m_rng() % 2);
    }

    // Why \a start..\a end breaks the picker's rules; empty when it keeps them.
    static QString broken(const hvDatePicker *picker, QDate start, QDate end)
    {
        // Has to come first: a null date has dayOfWeek() 0, which would make the shift below
        // negative.
        if (!start.isValid() || !end.isValid() || end < start)
            return QStringLiteral("not a range");
        const auto closed = [picker](QDate d) { return (picker->closedWeekdays().toInt() >> (d.dayOfWeek() - 1)) & 1; };
        if (closed(start) || closed(end))
            return QStringLiteral("an end on a closed day");
        // Both ends count: the 4th to the 8th is 4 + 1 = 5 days, and a single day is 1. A limit of
        // 0 means none.
        const qint64 days = start.daysTo(end) + 1;
        if (picker->minimumRangeDays() && days < picker->minimumRangeDays())
            return QStringLiteral("too short");
        if (picker->maximumRangeDays() && days > picker->maximumRangeDays())
            return QStringLiteral("too long");
        // Looks strictly between the ends, which were checked above. With Saturday closed, Friday
        // to Monday fails here unless ranges may span closed days.
        if (!picker->rangeSpansClosedDays())
            for (QDate d = start.addDays(1); d < end; d = d.addDays(1))
                if (closed(d))
                    return QStringLiteral("a closed day inside");
        return {};
    }

    // Random user actions in the dialog until it closes or the budget is spent; true when confirmed.
    bool act()
    {
        frmHVCalendar *d = frmHVCalendar::instance();
        auto *first = d->findChild<MonthCalendar *>(QStringLiteral("msCal"));
        auto *second = d->findChild<MonthCalendar *>(QStringLiteral("msCal2"));
        // Visibility is tested before each step because the previous action may have closed the
        // dialog.
        for (int step = 0; step < 25 && d->isVisible(); ++step) {
            MonthCalendar *grid = m_rng() % 2 ? first : second;
            // One of the 42 cells, six weeks of seven days, so days of the neighbouring months are
            // hit too. It is worked out anew each step, as the shown month may have changed.
            const QPoint at = grid->dayRect(grid->firstShownDate().addDays(int(m_rng() % 42))).center();
            switch (m_rng() % 12) {
            case 0:
            case 1:
            case 2:
                QTest::mouseClick(grid, Qt::LeftButton, {}, at);
                break;
            case 3:
                // Sent event by event, so the grid gets a complete first click before the double
                // click, as from a real mouse.
                QTest::mousePress(grid, Qt::LeftButton, {}, at);
                QTest::mouseRelease(grid, Qt::LeftButton, {}, at);
                QTest::mouseDClick(grid, Qt::LeftButton, {}, at);
                QTest::mouseRelease(grid, Qt::LeftButton, {}, at);
                break;
            case 4:
                QTest::keyClick(first, Qt::Key_Space);
                break;
            case 5:
                QTest::keyClick(first, Qt::Key_Return);
                break;
            case 6:
                QTest::keyClick(first, m_rng() % 2 ? Qt::Key_Right : Qt::Key_PageDown);
                break;
            case 7:
                QTest::mouseMove(grid, at);
                break;
            case 8:
                // There may be fewer than five presets; a missing one makes this step do nothing.
                if (auto *preset = d->findChild<QPushButton *>(QStringLiteral("cmdPreset_%1").arg(m_rng() % 5)))
                    preset->click();
                break;
            case 9:
                d->findChild<QPushButton *>(QStringLiteral("cmdMonth_%1").arg(1 + m_rng() % 12))->click();
                break;
            case 10:
                d->findChild<QPushButton *>(QStringLiteral("cmdAction_0"))->click();
                break;
            // Only 11 lands here, and one in four of those presses Escape, about 1 step in 48, so
            // that cancelling stays rare.
            default:
                if (m_rng() % 4 == 0)
                    QTest::keyClick(d, Qt::Key_Escape);
                break;
            }
        }
        // The dialog must be closed before returning, or Show() in run() would keep waiting. The
        // first button may leave it open, and then the second is tried.
        if (d->isVisible())
            d->findChild<QPushButton *>(QStringLiteral("cmdAction_0"))->click();
        if (d->isVisible())
            d->findChild<QPushButton *>(QStringLiteral("cmdAction_1"))->click();
        return !d->isCancelled();
    }

    std::mt19937_64 m_rng;
    // Times the dialog is shown, not actions inside it; act() has its own budget of 25.
    int m_picks;

public:
    //! Range picks confirmed so far: a walk that confirms none checks nothing.
    int m_confirmed = 0;
    //! Dates typed into the boxes between the picks.
    int m_typed = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    KalendoTest::useLocale("en_US");
    // Answers message boxes at once; with no user present, a real one would stall the walk.
    Desktop::setMessageBoxHandler([](const Desktop::MessageBoxCall &) { return int(Desktop::Ok); });
    quint64 first = 1, last = 20;
    int picks = 25;
    const QStringList args = app.arguments();
    // Arguments are read in pairs, so an option without a value is ignored.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--seeds")) {
            first = args[i + 1].section(QLatin1Char('-'), 0, 0).toULongLong();
            // A single number serves as both ends, and a reversed range shrinks to its first seed:
            // 9-5 walks only seed 9.
            last = qMax(first, args[i + 1].section(QLatin1Char('-'), -1).toULongLong());
        } else if (args[i] == QLatin1String("--steps")) {
            picks = args[i + 1].toInt();
        }
    }
    int failed = 0;
    int confirmed = 0;
    int typed = 0;
    for (quint64 seed = first; seed <= last; ++seed) {
        RangeWalk walk(seed, picks);
        const QString failure = walk.run();
        // Added for failing walks too, which stop at their first failure but keep the counts
        // reached.
        confirmed += walk.m_confirmed;
        typed += walk.m_typed;
        if (!failure.isEmpty()) {
            std::printf("FAIL seed %llu: %s\n", static_cast<unsigned long long>(seed), qPrintable(failure));
            ++failed;
        }
    }
    std::printf("%llu seeds, %d range picks confirmed, %d dates typed, %d failed\n",
                static_cast<unsigned long long>(last - first + 1), confirmed, typed, failed);
    // No confirmed pick in the whole run also fails it, as with a step count that is not a number
    // and so reads as 0.
    return failed || !confirmed ? 1 : 0;
}
