// The library in every shipped language: its catalogs load, no text of its
// windows is cut off at the default font, half as large again or in the fonts
// of a style sheet (neither its advance nor its ink), access keys stay unique
// in each window, and right-to-left windows mirror their layout.

#include "common/TestSupport.h"

#include "demo/frmDemo.h"

#include "about/frmAbout.h"
#include "calendar/CalendarTestSupport.h"
#include "platform/Clock.h"
#include "platform/DateReader.h"
#include "platform/FixedLayout.h"
#include "platform/Translations.h"
#include "proppage/Custom.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

using namespace Kalendo;
using namespace CalendarTest;

//! Builds a window in the present language; \a scale is for the fonts a window sets for itself.
using WindowMaker = std::function<QWidget *(std::unique_ptr<QWidget> &owned, double scale)>;
// Registers the maker type with QVariant, so that a data row can carry a maker from addColumn to
// QFETCH. Window tests follow one path: the row names a maker, the test function sets the
// language, font or direction, and the maker builds or fetches the window for the helpers to
// measure. Calendar makers return the shared dialog and leave owned empty, while page, about and
// demo makers put their window into owned, which destroys it when the test function ends. The
// default locale, application font, style sheet and layout direction are shared by all rows;
// cleanup() puts them back after each one.
Q_DECLARE_METATYPE(WindowMaker)

namespace {

// Controls placed on the window or on a panel or frame of it, not the insides of composite controls.
bool placedControl(const QWidget *w, const QWidget *window)
{
    // The object name is the key under which rightToLeft() finds a control again in its second
    // window, so an unnamed widget cannot count as placed. Qt names its own inner widgets with the
    // qt_ prefix.
    const QWidget *parent = w->parentWidget();
    if (!parent || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
        return false;
    if (parent == window)
        return true;
    // One level of nesting counts, no deeper. The meta-object is compared instead of cast because
    // QLabel and other classes derive from QFrame: a cast would accept them as containers too.
    return parent->parentWidget() == window
        && (qobject_cast<const QGroupBox *>(parent) || parent->metaObject() == &QFrame::staticMetaObject);
}

// Returns the logical alignment, as set on the control; inkOutside() turns it into the visual one
// for the control's direction.
Qt::Alignment textAlignment(const QWidget *w)
{
    if (qobject_cast<const QPushButton *>(w))
        return Qt::AlignCenter;
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->alignment();
    if (const auto *box = qobject_cast<const QLineEdit *>(w))
        return box->alignment();
    // Check boxes, combo boxes, group box titles and everything else not named above are taken to
    // start at the leading edge, centred vertically.
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Device pixels of dark ink that \a text puts outside \a room across, drawn as its control draws
// it: glyphs reach beyond their advance, and ink is what shows a cut. A text at one edge of its
// room is checked at the other.
int inkOutside(const QWidget *w, const QString &text, const QFont &font, const QRect &room)
{
    const qreal dpr = w->devicePixelRatioF();
    // Logical pixels of white margin around the room, where overhanging ink can land and be
    // counted. Ink farther out falls off the image, so the margin also limits the largest result.
    const int pad = 8;
    QImage image(QSize(room.width() + 2 * pad, room.height() + 2 * pad) * dpr, QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    const Qt::Alignment align = textAlignment(w);
    {
        // The inner scope ends the painter before the pixels are read below.
        QPainter p(&image);
        // drawText() resolves left and right by the painter's direction, which has to agree with
        // the visual alignment computed below.
        p.setLayoutDirection(w->layoutDirection());
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QRect(pad, pad, room.width(), room.height()), int(align | Qt::TextShowMnemonic), text);
    }
    // Under right-to-left a plain left alignment becomes a right one: the text then sits at the
    // right edge, and its left edge is the one checked.
    const Qt::Alignment visual = QStyle::visualAlignment(w->layoutDirection(), align);
    // A centred text keeps a pixel clear of its room's edges: ink against a button's bevel reads as cut.
    const int clear = (align & Qt::AlignHCenter) ? 1 : 0;
    // Bounds of the allowed band in device pixels, the right one exclusive. At a ratio of 2, a
    // room 100 wide gives an image 232 wide with a band from 16 to 216, or from 18 to 214 when the
    // text is centred.
    const int left = qRound((pad + clear) * dpr);
    const int right = qRound((pad + room.width() - clear) * dpr);
    int outside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Faint antialiasing does not count as ink: a pixel of gray 210 is passed over, one of
            // gray 199 is counted.
            if (qGray(image.pixel(x, y)) >= 200)
                continue;
            // Keeps the farthest overhang, not the number of pixels. With left at 8, ink at x = 6
            // gives 2; on the other side the first column past the band, x == right, gives 1.
            if (x < left && !(visual & Qt::AlignLeft))
                outside = std::max(outside, left - x);
            if (x >= right && !(visual & Qt::AlignRight))
                outside = std::max(outside, x - right + 1);
        }
    }
    return outside;
}

// Every visible text against the room its control gives it, and every control inside its parent.
QStringList clippedTexts(QWidget *window)
{
    QStringList problems;
    // The search is recursive, so texts inside composite controls are measured as well; only the
    // check against the parent is limited to placed controls.
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    for (QWidget *w : all) {
        // isVisibleTo() asks whether the widget would show if the window did, so controls hidden
        // on purpose, such as the time row of a date-only calendar, are left out.
        if (!w->isVisibleTo(window) || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QString name = w->objectName();
        // geometry() is in the parent's coordinates, hence the rectangle at the origin.
        // placedControl() has already made sure that there is a parent.
        if (placedControl(w, window)
            && !QRect(QPoint(), w->parentWidget()->size()).contains(w->geometry()))
            problems << QStringLiteral("%1 %2 outside its parent %3")
                            .arg(name, QVariant(w->geometry()).toString(), QVariant(w->parentWidget()->size()).toString());
        const QString text = FixedLayout::text(w);
        if (text.trimmed().isEmpty())
            continue;
        QFont font = w->font();
        // A month button turns bold when its month is shown.
        if (name.startsWith(QLatin1String("cmdMonth_")))
            font.setBold(true);
        // Less than half a pixel over is no visible cut.
        const QFontMetricsF fm(font);
        const QRect room = FixedLayout::textRect(w);
        // Line edits and combo boxes show an ampersand as it stands, so it must be measured as a
        // character. Elsewhere it marks an access key and takes no width.
        const bool box = qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w);
        // toSize() rounds: a text 100.4 wide passes in a room of 100, while one 100.6 wide becomes
        // 101 and is reported.
        QSize size = fm.size(box ? 0 : Qt::TextShowMnemonic, text).toSize();
        const auto *label = qobject_cast<const QLabel *>(w);
        // A wrapped label is measured at the width of its room with practically unlimited height,
        // so too many lines show up as excess height. A single word longer than the room still
        // shows up as excess width.
        if (label && label->wordWrap())
            size = fm.boundingRect(QRectF(0, 0, room.width(), 1 << 20), Qt::TextWordWrap | Qt::TextShowMnemonic, text)
                       .size()
                       .toSize();
        // Ink is examined only once the advance fits, and only for a single line: inkOutside()
        // draws without wrapping, so a wrapped label would seem to overflow there.
        if (size.width() > room.width() || size.height() > room.height())
            problems << QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
                            .arg(name, text)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(room.width())
                            .arg(room.height());
        else if (!(label && label->wordWrap()) && !text.contains(QLatin1Char('\n')))
            if (const int ink = inkOutside(w, text, font, room))
                problems << QStringLiteral("%1 \"%2\" draws ink %3 device pixels beyond its room %4")
                                .arg(name, text)
                                .arg(ink)
                                .arg(room.width());
    }
    return problems;
}

// Access keys: one control per letter in a window.
QStringList repeatedAccessKeys(QWidget *window)
{
    QStringList problems;
    // Maps each lower-case letter to the control that claimed it last. Three controls on one
    // letter give two problems: the first with the second, then the second with the third.
    QHash<QChar, QString> owners;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window))
            continue;
        const auto *label = qobject_cast<const QLabel *>(w);
        // A label's access key works only through its buddy, so an ampersand in a label without
        // one claims no letter.
        if (!qobject_cast<const QAbstractButton *>(w) && !(label && label->buddy()))
            continue;
        const QString text = FixedLayout::text(w);
        // Stopping one short of the end keeps at(i + 1) in range; an ampersand that ends the text
        // marks nothing.
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if (text.at(i) != QLatin1Char('&'))
                continue;
            // A doubled ampersand is a literal one, and both characters are skipped. In "A && B
            // &C" the key found is c.
            if (text.at(i + 1) == QLatin1Char('&')) {
                ++i;
                continue;
            }
            // Alt+S and Alt+s are the same key, so "&Save" and "clo&se" clash.
            const QChar key = text.at(i + 1).toLower();
            if (owners.contains(key))
                problems << QStringLiteral("%1 and %2 share Alt+%3").arg(owners.value(key), w->objectName(), key);
            owners.insert(key, w->objectName());
            break;
        }
    }
    return problems;
}

// Sets the default locale as well as the catalog, because code such as calendarOtherCalendar()
// goes by QLocale() and not by the loaded texts.
void useLanguage(const QString &code)
{
    const QLocale locale(code);
    QLocale::setDefault(locale);
    // Without a catalog the texts stay English, under the language's month names and direction.
    const bool catalog = locale.language() == QLocale::English
        || Translations::shippedLanguages().contains(QLocale::languageToCode(locale.language()));
    // Both answers are checked: true for English and the shipped languages, false for the others.
    // A failed QCOMPARE leaves only this function; the calling test runs on, already marked as
    // failed.
    QCOMPARE(loadTranslations(locale), catalog);
    // Open windows hear of the new language through posted events.
    QCoreApplication::sendPostedEvents();
}

// The calendar dialog is shared between rows and keeps the visibility it was last given, so every
// calendar maker sets this row explicitly, shown or hidden.
void showTimeRow(frmHVCalendar *dialog, bool show)
{
    for (QWidget *w : std::initializer_list<QWidget *>{Label3(dialog), List1(dialog), Label2(dialog),
                                                       List2(dialog), List3(dialog)})
        w->setVisible(show);
}

// Multiplies the present size, so a second call on the same widget compounds. The font must be
// sized in points, since pointSizeF() is -1 for one sized in pixels.
void scaleFont(QWidget *w, double factor)
{
    QFont f = w->font();
    f.setPointSizeF(f.pointSizeF() * factor);
    w->setFont(f);
}

// What a time pick puts in the lists, the widest entries selected.
void fillTimeRow(frmHVCalendar *dialog)
{
    showTimeRow(dialog, true);
    const std::pair<QComboBox *, QStringList> lists[] = {
        {List1(dialog), {"1", "12"}}, {List2(dialog), {"00", "59"}}, {List3(dialog), {"AM", "PM"}}};
    for (const auto &[list, items] : lists) {
        // The lists live on in the shared dialog; without clearing, each row would add its entries
        // to those of the row before.
        list->clear();
        list->addItems(items);
        list->setCurrentIndex(1);
    }
}

QWidget *calendarWithTime(std::unique_ptr<QWidget> &, double)
{
    frmHVCalendar *dialog = frmHVCalendar::instance();
    // Sets the year text itself, because the shared dialog may come from a row that showed another
    // year: cleanup() resets the calendar system but not the date.
    txtYear(dialog)->setTextValue(QStringLiteral("2000"));
    fillTimeRow(dialog);
    return dialog;
}

QWidget *calendarDateOnly(std::unique_ptr<QWidget> &, double)
{
    frmHVCalendar *dialog = frmHVCalendar::instance();
    showTimeRow(dialog, false);
    return dialog;
}

// The Islamic civil calendar under Arabic, the Persian one otherwise: the longest month names on the buttons.
QWidget *calendarOtherCalendar(std::unique_ptr<QWidget> &, double)
{
    frmHVCalendar *dialog = frmHVCalendar::instance();
    // Starts from the present state, so that only the date and the calendar system change.
    // cleanup() later takes the calendar system back.
    frmHVCalendar::State state = dialog->state();
    state.date = QDate(2026, 4, 25); // Ordibehesht 1405, Shawwal 1447
    state.calendar = QCalendar(QLocale().language() == QLocale::Arabic ? QCalendar::System::IslamicCivil
                                                                       : QCalendar::System::Jalali);
    dialog->showState(state);
    fillTimeRow(dialog);
    return dialog;
}

// Built anew, after the test set the language and any style sheet.
QWidget *freshCalendar(std::unique_ptr<QWidget> &owned, double scale)
{
    // Destroying the dialog has to reset what instance() goes by, as the next call must build a
    // new one. If no dialog exists yet, one is built here and thrown away.
    delete frmHVCalendar::instance();
    return calendarDateOnly(owned, scale);
}

// Shared by the two page makers; style is an index into the page's format list and must exist
// there.
QWidget *pageWithStyle(std::unique_ptr<QWidget> &owned, int style)
{
    auto *page = new Custom;
    owned.reset(page);
    page->cboFormat()->setCurrentIndex(style);
    // QComboBox sends activated() only for a choice made by the user, not for setCurrentIndex(),
    // so it is sent by hand to let the page react as it would to a click.
    emit page->cboFormat()->activated(style);
    return page;
}

QWidget *pagePlain(std::unique_ptr<QWidget> &owned, double)
{
    return pageWithStyle(owned, 0);
}

QWidget *pageCustom(std::unique_ptr<QWidget> &owned, double)
{
    return pageWithStyle(owned, 3);
}

QWidget *aboutBox(std::unique_ptr<QWidget> &owned, double scale)
{
    auto *about = new frmAbout;
    owned.reset(about);
    // Its own form and title fonts, not the application's.
    if (scale != 1.0) {
        // The title goes first: its enlarged size is then set on the label itself and no longer
        // follows the form's. The other way round, a size inherited from the form would be
        // multiplied twice, 1.5 becoming 2.25.
        scaleFont(about->lblTitle(), scale);
        scaleFont(about, scale);
    }
    return about;
}

// The default form must contain a QLineEdit named txtDate, since the search result is used
// directly.
QWidget *demoForm(std::unique_ptr<QWidget> &owned, double)
{
    owned = std::make_unique<frmDemo>(frmDemo::defaultFormPath());
    // What a pick writes into it.
    owned->findChild<QLineEdit *>(QStringLiteral("txtDate"))->setText(QStringLiteral("Aug 03, 2000"));
    return owned.get();
}

} // namespace

// QTest runs the slots in the order of their declaration, and they share one process and one
// calendar dialog. followsTheDefaultLocale() needs to stay ahead of every test that creates the
// dialog. A new test that changes other application-wide state must undo it, or cleanup() has to.
class TstLanguages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        KalendoTest::useLocale("en_US");
        // Fixes today as Thursday 3 August 2000, so the dates shown do not vary with the day of
        // the run.
        Clock::pin(QDateTime(QDate(2000, 8, 3), QTime(14, 7, 9)));
        m_font = QApplication::font();
    }

    void followsTheDefaultLocale()
    {
        // Set after the application object, before the first picker, with no call of loadTranslations.
        QVERIFY(!frmHVCalendar::exists());
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Creating the dialog has to bring in the German catalog by itself; the two checks below
        // cover a translated text and a month name from the locale.
        frmHVCalendar *dialog = frmHVCalendar::instance();
        QCOMPARE(cmdAction(dialog, 2)->text(), QStringLiteral("&Heute"));
        QCOMPARE(cmdMonth(dialog, 3)->text(), QStringLiteral("Mär"));
        KalendoTest::useLocale("en_US");
        // Built after the switch, the page must be English at once. The dialog already open is
        // checked only after the posted events are delivered.
        Custom page;
        QCOMPARE(page.chkTime()->text(), QStringLiteral("Return Time"));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(cmdAction(dialog, 2)->text(), QStringLiteral("&Today"));
    }

    void programInTheUsersLanguage()
    {
        // A real start: the catalog comes with the application object, from LANG.
        QProcess demo;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // These three variables take precedence over LANG, so a value inherited from the machine
        // running the test would hide the German set below.
        env.remove(QStringLiteral("LC_ALL"));
        env.remove(QStringLiteral("LC_MESSAGES"));
        env.remove(QStringLiteral("LANGUAGE"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
        env.insert(QStringLiteral("KALENDO_MESSAGES"), QStringLiteral("stderr"));
        demo.setProcessEnvironment(env);
        // A form that does not exist makes the program stop by itself with exit code 1 and a
        // translated message, so no window has to be operated from here.
        demo.start(QStringLiteral(KALENDO_DEMO_BINARY), {QStringLiteral("--form"), QStringLiteral("/nonexistent.json")});
        QVERIFY(demo.waitForFinished(30000));
        QCOMPARE(demo.exitCode(), 1);
        const QString err = QString::fromUtf8(demo.readAllStandardError());
        QVERIFY2(err.contains(QStringLiteral("Die Demo kann nicht gestartet werden.")), qPrintable(err));
    }

    // QTest calls this after each data row, also after a failed one, so a test function may return
    // early without restoring anything.
    void cleanup()
    {
        qApp->setStyleSheet(QString());
        // Asked first so that a dialog is not created merely to be reset.
        if (frmHVCalendar::exists()) {
            frmHVCalendar *dialog = frmHVCalendar::instance();
            dialog->hide();
            frmHVCalendar::State state = dialog->state();
            // A default-constructed QCalendar is the Gregorian one, which undoes
            // calendarOtherCalendar().
            state.calendar = QCalendar();
            dialog->showState(state);
        }
        QApplication::setFont(m_font);
        QApplication::setLayoutDirection(Qt::LeftToRight);
        useLanguage(QStringLiteral("en_US"));
    }

    void catalogs_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("exit");
        QTest::addColumn<QStringList>("months");
        QTest::newRow("de") << "de" << "&Abbrechen" << "&Beenden" << QStringList{"Jan", "Mär", "Dez"};
        QTest::newRow("fr") << "fr" << "&Annuler" << "&Quitter" << QStringList{"janv.", "mars", "déc."};
        QTest::newRow("es") << "es" << "&Cancelar" << "&Salir" << QStringList{"ene", "mar", "dic"};
        // Persian and Arabic month names are read from the running Qt's locale data instead of
        // being written out, so those rows check that the buttons agree with QLocale, not one
        // particular spelling.
        const auto shortMonths = [](const char *code) {
            const QLocale l(QString::fromLatin1(code));
            return QStringList{l.standaloneMonthName(1, QLocale::ShortFormat), l.standaloneMonthName(3, QLocale::ShortFormat),
                               l.standaloneMonthName(12, QLocale::ShortFormat)};
        };
        QTest::newRow("fa") << "fa_IR" << "&انصراف" << "خر&وج" << shortMonths("fa_IR");
        QTest::newRow("ar") << "ar_SA" << "&إلغاء" << "خر&وج" << shortMonths("ar_SA");
        QTest::newRow("en") << "en_US" << "&Cancel" << "E&xit" << QStringList{"Jan", "Mar", "Dec"};
        QTest::newRow("en_GB keeps Sep") << "en_GB" << "&Cancel" << "E&xit" << QStringList{"Jan", "Mar", "Dec"};
    }

    void catalogs()
    {
        QFETCH(QString, language);
        QFETCH(QString, cancel);
        QFETCH(QString, exit);
        QFETCH(QStringList, months);
        useLanguage(language);

        // The dialog usually survives from an earlier row, so this also checks that an existing
        // window takes on the new language. The demo below is built anew under it.
        frmHVCalendar *dialog = frmHVCalendar::instance();
        QCOMPARE(cmdAction(dialog, 1)->text(), cancel);
        QCOMPARE(cmdMonth(dialog, 1)->text(), months.at(0));
        QCOMPARE(cmdMonth(dialog, 3)->text(), months.at(1));
        QCOMPARE(cmdMonth(dialog, 12)->text(), months.at(2));
        // English of any country must show Sep, even where the locale data abbreviates September
        // as Sept, as it can for Britain. Other languages must match QLocale.
        QCOMPARE(cmdMonth(dialog, 9)->text(), QLocale(language).language() == QLocale::English
                                                  ? QStringLiteral("Sep")
                                                  : QLocale(language).standaloneMonthName(9, QLocale::ShortFormat));
        frmDemo demo(frmDemo::defaultFormPath());
        QCOMPARE(demo.findChild<QPushButton *>(QStringLiteral("cmdOption"))->text(), exit);
        // The program's name and the stored caption are no texts to translate.
        QCOMPARE(demo.windowTitle(), QStringLiteral("Kalendo Demo"));
    }

    void pluralForms_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("text");
        // Arabic counts by n % 100: two, three to ten, eleven to ninety-nine, and the rest each take their own form.
        QTest::newRow("ar 2") << "ar_SA" << 2 << "يومان";
        QTest::newRow("ar 3") << "ar_SA" << 3 << "3 أيام";
        QTest::newRow("ar 10") << "ar_SA" << 10 << "10 أيام";
        QTest::newRow("ar 11") << "ar_SA" << 11 << "11 يومًا";
        QTest::newRow("ar 99") << "ar_SA" << 99 << "99 يومًا";
        QTest::newRow("ar 100") << "ar_SA" << 100 << "100 يوم";
        // 103 % 100 is 3, so this takes the form for three to ten, while 100 leaves 0 and takes
        // the last form.
        QTest::newRow("ar 103") << "ar_SA" << 103 << "103 أيام";
        QTest::newRow("fa 5") << "fa_IR" << 5 << "5 روز";
        QTest::newRow("de 2") << "de" << 2 << "2 Tage";
        QTest::newRow("fr 2") << "fr" << 2 << "2 jours";
        QTest::newRow("en 2") << "en_US" << 2 << "2 days";
    }

    void pluralForms()
    {
        QFETCH(QString, language);
        QFETCH(int, days);
        QFETCH(QString, text);
        useLanguage(language);
        // Context and source text must match the catalog entry exactly; the last argument both
        // selects the plural form and replaces %n.
        QCOMPARE(QCoreApplication::translate("Kalendo::RangeBand", "%n days", nullptr, days), text);
    }

    void typedWords_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        // Today is Thursday 2000-08-03.
        const std::pair<const char *, QDate> persian[] = {
            {"فردا", QDate(2000, 8, 4)},          {"پس\u200cفردا", QDate(2000, 8, 5)},  {"پس فردا", QDate(2000, 8, 5)},
            {"دیروز", QDate(2000, 8, 2)},         {"پریروز", QDate(2000, 8, 1)},         {"+3ر", QDate(2000, 8, 6)},
            {"+2ه", QDate(2000, 8, 17)},          {"+1م", QDate(2000, 9, 3)},            {"+1س", QDate(2001, 8, 3)},
            {"ظرف 3 روز", QDate(2000, 8, 6)},     {"جمعه آینده", QDate(2000, 8, 4)},     {"tomorrow", QDate(2000, 8, 4)},
        };
        // The letters for day, week, month and year differ from the Persian ones, but the sums are
        // the same: three days give 6 August, two weeks 3 + 14 = 17 August. Tomorrow is accepted
        // with and without its vowel mark, and the English word works in both languages.
        const std::pair<const char *, QDate> arabic[] = {
            {"غدًا", QDate(2000, 8, 4)},            {"غدا", QDate(2000, 8, 4)},          {"بعد غد", QDate(2000, 8, 5)},
            {"أمس", QDate(2000, 8, 2)},             {"أول أمس", QDate(2000, 8, 1)},      {"+3ي", QDate(2000, 8, 6)},
            {"+2أ", QDate(2000, 8, 17)},            {"+1ش", QDate(2000, 9, 3)},          {"+1س", QDate(2001, 8, 3)},
            {"بعد 3 أيام", QDate(2000, 8, 6)},      {"بعد 11 يومًا", QDate(2000, 8, 14)}, {"خلال 2 أسبوع", QDate(2000, 8, 17)},
            {"الجمعة القادمة", QDate(2000, 8, 4)}, {"tomorrow", QDate(2000, 8, 4)},
        };
        for (const auto &[text, date] : persian)
            QTest::addRow("fa %s", text) << "fa_IR" << QString::fromUtf8(text) << date;
        for (const auto &[text, date] : arabic)
            QTest::addRow("ar %s", text) << "ar_SA" << QString::fromUtf8(text) << date;
    }

    void typedWords()
    {
        QFETCH(QString, language);
        QFETCH(QString, text);
        QFETCH(QDate, date);
        useLanguage(language);
        DateFormat::TypedContext context;
        context.locale = QLocale(language);
        // The context carries its own today, the same day that the clock is pinned to; the
        // expected dates are counted from it.
        context.today = QDate(2000, 8, 3);
        const DateFormat::TypedReading reading = DateFormat::readTypedText(text, context);
        // The date is optional and must be checked before it is read below; on failure the
        // reader's reason becomes the message.
        QVERIFY2(reading.date, qPrintable(reading.reason));
        QCOMPARE(*reading.date, date);
    }

    void shippedLanguages()
    {
        QStringList shipped = Translations::shippedLanguages();
        // Sorted because the comparison is by position and the order of the returned list does not
        // matter here.
        shipped.sort();
        QCOMPARE(shipped, (QStringList{"ar", "de", "es", "fa", "fr"}));
        // A language without a catalog is refused and must leave the present texts in place. Only
        // the call gets Japanese; the default locale stays en_US.
        QVERIFY(!loadTranslations(QLocale(QLocale::Japanese)));
        QCOMPARE(cmdAction(frmHVCalendar::instance(), 1)->text(), QStringLiteral("&Cancel"));
    }

    void textsFit_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("scale");
        QTest::addColumn<WindowMaker>("make");
        // The application's style sheet as the window is made, and the one it gets once shown.
        QTest::addColumn<QString>("styleSheet");
        QTest::addColumn<QString>("laterStyleSheet");
        const std::pair<const char *, WindowMaker> windows[] = {
            {"calendar with time", calendarWithTime},
            {"calendar date only", calendarDateOnly},
            {"page", pagePlain},
            {"page custom", pageCustom},
            {"about", aboutBox},
            {"demo", demoForm},
            {"calendar in another calendar", calendarOtherCalendar},
        };
        // Six languages, two scales and seven windows give 84 rows.
        for (const char *language : {"en_US", "de", "fr", "es", "fa_IR", "ar_SA"}) {
            for (const double scale : {1.0, 1.5}) {
                for (const auto &[name, make] : windows)
                    QTest::addRow("%s %s %gx", language, name, scale)
                        << QString::fromLatin1(language) << scale << make << QString() << QString();
            }
        }
        // A bold current month in Arabic: glyphs that reach out of their advance.
        for (const double scale : {1.0, 1.25, 1.5}) {
            // Picks windows by position: 0 and 1 are the calendars with and without time, 5 is the
            // demo. Reordering the table above changes what these rows test.
            for (const auto &[name, make] : {windows[0], windows[1], windows[5]})
                QTest::addRow("ar %s %gx", name, scale) << QStringLiteral("ar_EG") << scale << make << QString() << QString();
        }

        // Fonts that style sheets give, which a control gets only as it is polished.
        const std::pair<const char *, const char *> sheets[] = {
            {"big", "* { font-size: 16pt; }"},
            {"by type", "QPushButton { font: bold 14pt; } QLabel, QLineEdit, QComboBox { font-size: 15pt; }"},
        };
        std::vector<std::pair<const char *, WindowMaker>> sheetWindows(std::begin(windows), std::end(windows));
        // The other calendar makers reuse a dialog that may have been built before the sheet was
        // set; this one is built under it, which is a different path through the layout.
        sheetWindows.emplace_back("fresh calendar", freshCalendar);
        for (const char *language : {"en_US", "de", "ar_EG", "fa_IR"}) {
            for (const auto &[sheetName, sheet] : sheets) {
                for (const auto &[name, make] : sheetWindows) {
                    QTest::addRow("%s %s sheet, %s", language, sheetName, name)
                        << QString::fromLatin1(language) << 1.0 << make << QString::fromLatin1(sheet) << QString();
                }
            }
        }
        // A sheet set on a shown window, the first or in place of another.
        for (const char *before : {"", "QWidget { }"}) {
            // sheetWindows begins with a copy of windows, so 0 is again the calendar with time and
            // 5 the demo. Each is shown under the first sheet and then receives the big one.
            for (const auto &[name, make] : {sheetWindows[0], sheetWindows[5]}) {
                QTest::addRow("en_US big sheet once shown after \"%s\", %s", before, name)
                    << QStringLiteral("en_US") << 1.0 << make << QString::fromLatin1(before)
                    << QString::fromLatin1(sheets[0].second);
            }
        }
    }

    void textsFit()
    {
        QFETCH(QString, language);
        QFETCH(double, scale);
        QFETCH(WindowMaker, make);
        QFETCH(QString, styleSheet);
        QFETCH(QString, laterStyleSheet);
        // Language, font and style sheet come before the maker, so that a newly built window lays
        // itself out under them, while the shared calendar has to adapt to them.
        useLanguage(language);
        QFont font = m_font;
        // Scales the font saved at the start, not the current one, so factors never compound: 10
        // points at 1.5 give 15 in every row.
        font.setPointSizeF(font.pointSizeF() * scale);
        QApplication::setFont(font);
        qApp->setStyleSheet(styleSheet);

        std::unique_ptr<QWidget> owned;
        QWidget *window = make(owned, scale);
        // Shown, as a user sees it: only then has a style sheet given every control its font.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Rows without a later sheet pass a null string, which skips this step.
        if (!laterStyleSheet.isNull())
            qApp->setStyleSheet(laterStyleSheet);
        // Font and style changes may still be waiting as posted events; measuring before they are
        // delivered could see the old layout.
        QCoreApplication::sendPostedEvents();

        const QStringList clipped = clippedTexts(window);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1String("; "))));
        const QStringList keys = repeatedAccessKeys(window);
        QVERIFY2(keys.isEmpty(), qPrintable(keys.join(QLatin1String("; "))));
    }

    void englishKeepsItsPlaces()
    {
        // The designed places in twips, as the other tests check them, survive a trip through German.
        frmHVCalendar *dialog = frmHVCalendar::instance();
        // Recorded in en_US, which cleanup() restored after the previous test. Whether the time
        // row is shown does not matter, as the dialog is compared only with itself.
        const QSize size = dialog->size();
        const QRect today = cmdAction(dialog, 2)->geometry();
        const QRect december = cmdMonth(dialog, 12)->geometry();
        useLanguage(QStringLiteral("fr"));
        // French must move or resize something, or coming back to the same places would prove
        // nothing.
        QVERIFY(cmdMonth(dialog, 12)->geometry() != december || dialog->size() != size);
        useLanguage(QStringLiteral("en_US"));
        QCOMPARE(dialog->size(), size);
        QCOMPARE(cmdAction(dialog, 2)->geometry(), today);
        QCOMPARE(cmdMonth(dialog, 12)->geometry(), december);
    }

    void rightToLeft_data()
    {
        QTest::addColumn<WindowMaker>("make");
        QTest::addColumn<std::function<void()>>("turnRightToLeft");
        // True when only the application turns: every text stays, so every control keeps its place, mirrored.
        QTest::addColumn<bool>("keepsPlaces");

        const std::function<void()> application = [] {
            QApplication::setLayoutDirection(Qt::RightToLeft);
            QCoreApplication::sendPostedEvents();
        };
        // Without a catalog (Hebrew) the texts stay English and the layout mirrors all the same.
        const auto language = [](QLocale::Language language, bool catalog) -> std::function<void()> {
            // Captures by value, because the function runs later in rightToLeft(), when the locals
            // of this data function are gone.
            return [language, catalog] {
                const QLocale locale(language);
                QLocale::setDefault(locale);
                // A failure here returns from the lambda alone, which is why rightToLeft() asks
                // currentTestFailed() after calling it.
                QCOMPARE(loadTranslations(locale), catalog);
                QCoreApplication::sendPostedEvents();
            };
        };
        // The explicit WindowMaker is needed: a bare function name would reach the row as a
        // function pointer, which does not match the column's type.
        QTest::newRow("calendar, application") << WindowMaker(calendarWithTime) << application << true;
        QTest::newRow("calendar, Arabic") << WindowMaker(calendarWithTime) << language(QLocale::Arabic, true) << false;
        QTest::newRow("page, application") << WindowMaker(pageCustom) << application << true;
        QTest::newRow("page, Hebrew") << WindowMaker(pageCustom) << language(QLocale::Hebrew, false) << false;
        QTest::newRow("about, application") << WindowMaker(aboutBox) << application << true;
        QTest::newRow("about, Persian") << WindowMaker(aboutBox) << language(QLocale::Persian, true) << false;
        QTest::newRow("about, Arabic") << WindowMaker(aboutBox) << language(QLocale::Arabic, true) << false;
        QTest::newRow("demo, application") << WindowMaker(demoForm) << application << true;
        QTest::newRow("calendar, Persian") << WindowMaker(calendarWithTime) << language(QLocale::Persian, true) << false;
        QTest::newRow("page, Persian") << WindowMaker(pageCustom) << language(QLocale::Persian, true) << false;
        QTest::newRow("demo, Arabic") << WindowMaker(demoForm) << language(QLocale::Arabic, true) << false;
    }

    void rightToLeft()
    {
        QFETCH(WindowMaker, make);
        QFETCH(std::function<void()>, turnRightToLeft);
        QFETCH(bool, keepsPlaces);
        std::unique_ptr<QWidget> ltrOwned;
        QWidget *ltr = make(ltrOwned, 1.0);
        // Places are kept by object name, since the first window may be gone before the second is
        // built.
        QHash<QString, QRect> places;
        QHash<QString, int> parentWidths;
        for (QWidget *w : ltr->findChildren<QWidget *>()) {
            if (placedControl(w, ltr)) {
                places.insert(w->objectName(), w->geometry());
                parentWidths.insert(w->objectName(), w->parentWidget()->width());
            }
        }
        // Copied before the reset, which destroys ltr unless it is the shared calendar.
        const QSize ltrSize = ltr->size();
        ltrOwned.reset();

        turnRightToLeft();
        // Stops when turning failed, as comparing layouts would only add misleading failures.
        if (QTest::currentTestFailed())
            return;
        std::unique_ptr<QWidget> rtlOwned;
        QWidget *rtl = make(rtlOwned, 1.0);
        QCOMPARE(rtl->layoutDirection(), Qt::RightToLeft);
        // Another language's texts may widen the window or a control; then the order, not the place, is compared.
        bool samePlaces = rtl->size() == ltrSize;
        for (auto it = places.cbegin(); it != places.cend(); ++it) {
            // A control missing from the second window is passed over here and reported by name in
            // the loop below.
            if (const auto *w = rtl->findChild<QWidget *>(it.key()); w && w->size() != it.value().size())
                samePlaces = false;
        }
        // Rows in which only the application turns must keep all sizes; otherwise the exact
        // comparison below would be skipped unnoticed.
        QVERIFY(samePlaces || !keepsPlaces);
        int mirrored = 0;
        for (auto it = places.cbegin(); it != places.cend(); ++it) {
            auto *w = rtl->findChild<QWidget *>(it.key());
            QVERIFY2(w, qPrintable(it.key()));
            const QRect l = it.value();
            // The old distance from the left edge becomes the distance from the right one. In a
            // parent 400 wide, a control at x = 20 with width 100 moves to 400 - 20 - 100 = 280;
            // its height and y stay.
            const QRect expected(parentWidths.value(it.key()) - l.x() - l.width(), l.y(), l.width(), l.height());
            QVERIFY2(!samePlaces || w->geometry() == expected,
                     qPrintable(QStringLiteral("%1 at %2, expected %3")
                                    .arg(it.key(), QVariant(w->geometry()).toString(), QVariant(expected).toString())));
            // What stood left of another control in its row now stands right of it.
            for (auto other = places.cbegin(); other != places.cend(); ++other) {
                auto *o = rtl->findChild<QWidget *>(other.key());
                const QRect ol = other.value();
                // Compares only siblings that overlap vertically and where the first ended left of
                // the second. QRect::right() is x + width - 1, so a control at 20 with width 100
                // ends at 119 and its neighbour may begin at 120. A control paired with itself
                // also drops out here.
                if (o->parentWidget() != w->parentWidget() || l.right() >= ol.left() || l.bottom() < ol.top()
                    || ol.bottom() < l.top())
                    continue;
                QVERIFY2(w->geometry().left() > o->geometry().right(),
                         qPrintable(QStringLiteral("%1 is not right of %2").arg(it.key(), other.key())));
                ++mirrored;
            }
        }
        // At least one pair must have been compared, so that a window without recorded controls
        // cannot pass.
        QVERIFY(mirrored >= 1);
    }

private:
    // The application font before any test changed it: the base for the scales in textsFit() and
    // what cleanup() restores.
    QFont m_font;
};

// Creates the QApplication before the first slot runs; the widgets and the font saved in
// initTestCase() depend on it.
QTEST_MAIN(TstLanguages)
#include "tst_languages.moc"
